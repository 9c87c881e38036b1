// The one window class a platform without a system class registry keeps: registered once,
// named and with a procedure, and unregistered only by its own name and instance once its
// window is gone, as the system's registry would insist.
#pragma once

#include <string>

#include "app/platform.h"

class WindowClassSlot {
  public:
    bool add(const WindowClass& windowClass) {
        if (registered_ || windowClass.className == nullptr || windowClass.procedure == nullptr) {
            return false;
        }
        procedure_ = windowClass.procedure;
        instance_ = windowClass.instance;
        name_ = windowClass.className;
        registered_ = true;
        return true;
    }

    bool remove(const char* className, InstanceHandle instance, bool windowExists) {
        if (!holds(className) || instance != instance_ || windowExists) {
            return false;
        }
        registered_ = false;
        return true;
    }

    // True when `className` names the registered class.
    bool holds(const char* className) const {
        return registered_ && className != nullptr && name_ == className;
    }

    WindowProcedure procedure() const { return procedure_; }

  private:
    WindowProcedure procedure_ = nullptr;
    InstanceHandle instance_ = nullptr;
    std::string name_;
    bool registered_ = false;
};
