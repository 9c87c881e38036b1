/*
 * Plays the sound stream on the default output device from a thread the constructor starts. The
 * thread loads ole32 itself and opens a shared-mode client in the sound module's 16-bit mono
 * format with the engine converting, or falls back to the device's mix format when that matches
 * the rate and is 32-bit float or 16-bit. It then waits on the device's event, fills whatever room
 * the buffer has from stream_, and copies each mono sample to every device channel. The destructor
 * ends the loop through the atomic stopping_; a failure is reported once and leaves the game
 * silent.
 */
#include "app/win32/win32_wasapi_sound.h"

#include <audioclient.h>
#include <mmdeviceapi.h>

#include <cstdint>
#include <vector>

#include "app/win32/wasapi_ids.h"

namespace {

using namespace wasapi;

// The audio engine converts our format to its own (Windows 7 and later).
constexpr DWORD streamAutoConvert = 0x80000000u;
// Asks for the engine's default-quality resampler when it converts.
constexpr DWORD streamResampleWell = 0x08000000u;
// Asked of the engine: 20 ms of buffer, which it rounds to its periods (10 ms by default).
constexpr REFERENCE_TIME bufferDuration = 200000;  // in 100 ns

// ole32's few entry points, loaded at run time.
struct ComLibrary {
    HMODULE module = nullptr;
    HRESULT(WINAPI* initialize)(void*, DWORD) = nullptr;
    void(WINAPI* uninitialize)() = nullptr;
    HRESULT(WINAPI* createInstance)(const GUID&, IUnknown*, DWORD, const GUID&, void**) = nullptr;
    void(WINAPI* taskMemFree)(void*) = nullptr;

    bool load() {
        // Searches the system folder only; systems that refuse that flag get the ordinary search.
        module = LoadLibraryExA("ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (module == nullptr && GetLastError() == ERROR_INVALID_PARAMETER) {
            module = LoadLibraryA("ole32.dll");
        }
        if (module == nullptr) {
            return false;
        }
        // load succeeds only when all four entry points are found, so play never calls a null one;
        // a partial load still leaves the module for the destructor to free.
        initialize = reinterpret_cast<decltype(initialize)>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, "CoInitializeEx")));
        uninitialize = reinterpret_cast<decltype(uninitialize)>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, "CoUninitialize")));
        createInstance = reinterpret_cast<decltype(createInstance)>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, "CoCreateInstance")));
        taskMemFree = reinterpret_cast<decltype(taskMemFree)>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, "CoTaskMemFree")));
        return initialize != nullptr && uninitialize != nullptr && createInstance != nullptr &&
               taskMemFree != nullptr;
    }
    ~ComLibrary() {
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
};

template <typename T>
struct ComRef {
    // Owns one COM reference and releases it once; copies are deleted so no reference is released
    // twice.
    T* p = nullptr;
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() {
        if (p != nullptr) {
            p->Release();
        }
    }
    // For COM out-parameters; use only while p is null, since the old reference would be
    // overwritten without a release.
    void** out() { return reinterpret_cast<void**>(&p); }
};

// How the samples go into the device's buffer.
struct DeviceFormat {
    // The defaults match the mono 16-bit format the engine converts from.
    int channels = 1;
    bool isFloat = false;
};

// The device's mix format when it is 48 kHz float or 16-bit, which we can write directly.
bool usableMixFormat(const WAVEFORMATEX& mix, DeviceFormat& format) {
    // This path does no resampling, so the rate must already match; zero channels is refused.
    if (mix.nSamplesPerSec != static_cast<DWORD>(soundSampleRate) || mix.nChannels == 0) {
        return false;
    }
    GUID subtype = {};
    // WAVEFORMATEXTENSIBLE adds 22 bytes after WAVEFORMATEX, so SubFormat exists only when cbSize
    // reaches 22.
    if (mix.wFormatTag == WAVE_FORMAT_EXTENSIBLE && mix.cbSize >= 22) {
        subtype = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(mix).SubFormat;
    } else if (mix.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) {
        subtype = subtypeFloat;
    } else if (mix.wFormatTag == WAVE_FORMAT_PCM) {
        subtype = subtypePcm;
    }
    // For example a 48 kHz stereo float mix gives two channels with isFloat set; 24-bit PCM is
    // refused.
    format.channels = mix.nChannels;
    if (IsEqualGUID(subtype, subtypeFloat) && mix.wBitsPerSample == 32) {
        format.isFloat = true;
        return true;
    }
    format.isFloat = false;
    return IsEqualGUID(subtype, subtypePcm) && mix.wBitsPerSample == 16;
}

}  // namespace

Win32WasapiSound::Win32WasapiSound(std::FILE* errors) : errors_(errors) {
    // Made in the body, so every member, stream_ included, exists before play starts.
    thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
    if (thread_ == nullptr) {
        report("no sound: the sound's thread cannot start", static_cast<long>(GetLastError()));
    }
}

Win32WasapiSound::~Win32WasapiSound() {
    // play checks this on every pass, which the 100 ms wait bounds.
    stopping_ = true;
    if (thread_ != nullptr) {
        WaitForSingleObject(thread_, 2000);
        CloseHandle(thread_);
    }
}

DWORD WINAPI Win32WasapiSound::run(void* self) {
    static_cast<Win32WasapiSound*>(self)->play();
    return 0;
}

void Win32WasapiSound::report(const char* what, long code) {
    // A failed HRESULT is negative and prints as its unsigned bit pattern, not with a minus sign.
    std::fprintf(errors_, "drive: %s (0x%08lx)\n", what, static_cast<unsigned long>(code));
    std::fflush(errors_);
}

void Win32WasapiSound::play() {
    ComLibrary com;
    if (!com.load()) {
        report("no sound: ole32.dll is missing", static_cast<long>(GetLastError()));
        return;
    }
    // Every path after this succeeds reaches the uninitialize at the end.
    HRESULT result = com.initialize(nullptr, COINIT_MULTITHREADED);
    if (FAILED(result)) {
        report("no sound: COM cannot start", result);
        return;
    }
    // Raised so refills keep ahead of the device.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    // Auto-reset and unsignalled; the engine sets it as buffer space frees. A failed creation
    // turns into E_FAIL at SetEventHandle.
    HANDLE ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    {
        // These references are released when the block ends, before COM is uninitialized below.
        ComRef<IMMDeviceEnumerator> enumerator;
        ComRef<IMMDevice> device;
        ComRef<IAudioClient> client;
        ComRef<IAudioRenderClient> renderer;
        DeviceFormat format;
        // Each step runs only after all earlier ones succeeded, so result holds the first failure
        // for the report.
        result = com.createInstance(clsidDeviceEnumerator, nullptr, CLSCTX_ALL, iidDeviceEnumerator,
                                    enumerator.out());
        if (SUCCEEDED(result)) {
            result = enumerator.p->GetDefaultAudioEndpoint(eRender, eConsole, &device.p);
        }
        if (SUCCEEDED(result)) {
            result = device.p->Activate(iidAudioClient, CLSCTX_ALL, nullptr, client.out());
        }
        if (SUCCEEDED(result)) {
            WAVEFORMATEX ours = {};
            ours.wFormatTag = WAVE_FORMAT_PCM;
            ours.nChannels = 1;
            ours.nSamplesPerSec = soundSampleRate;
            ours.wBitsPerSample = 16;
            // One channel of two bytes per frame, so the byte rate is twice the sample rate.
            ours.nBlockAlign = 2;
            ours.nAvgBytesPerSec = soundSampleRate * 2;
            result = client.p->Initialize(
                AUDCLNT_SHAREMODE_SHARED,
                AUDCLNT_STREAMFLAGS_EVENTCALLBACK | streamAutoConvert | streamResampleWell,
                bufferDuration, 0, &ours, nullptr);
            if (FAILED(result)) {
                // Before Windows 7 the engine converts nothing: a fresh client in its own
                // format, when that is one we can write.
                client.p->Release();
                // Nulled so out() does not overwrite a live reference and the destructor does not
                // release it again.
                client.p = nullptr;
                WAVEFORMATEX* mix = nullptr;
                result = device.p->Activate(iidAudioClient, CLSCTX_ALL, nullptr, client.out());
                if (SUCCEEDED(result)) {
                    result = client.p->GetMixFormat(&mix);
                }
                if (SUCCEEDED(result)) {
                    result = usableMixFormat(*mix, format)
                                 ? client.p->Initialize(AUDCLNT_SHAREMODE_SHARED,
                                                        AUDCLNT_STREAMFLAGS_EVENTCALLBACK,
                                                        bufferDuration, 0, mix, nullptr)
                                 : AUDCLNT_E_UNSUPPORTED_FORMAT;
                    // GetMixFormat allocated the record; it is freed whether or not Initialize
                    // succeeded.
                    com.taskMemFree(mix);
                }
            }
        }
        UINT32 bufferFrames = 0;
        if (SUCCEEDED(result)) {
            result = ready != nullptr ? client.p->SetEventHandle(ready) : E_FAIL;
        }
        if (SUCCEEDED(result)) {
            result = client.p->GetBufferSize(&bufferFrames);
        }
        if (SUCCEEDED(result)) {
            result = client.p->GetService(iidRenderClient, renderer.out());
        }
        if (SUCCEEDED(result)) {
            result = client.p->Start();
        }
        if (FAILED(result)) {
            report("no sound: no audio output device to play on", result);
        } else {
            // Sized once to the whole buffer, which room never exceeds.
            std::vector<std::int16_t> samples(bufferFrames);
            while (!stopping_) {
                // The timeout only bounds how long a stop waits on a device gone quiet.
                WaitForSingleObject(ready, 100);
                UINT32 padding = 0;
                result = client.p->GetCurrentPadding(&padding);
                BYTE* data = nullptr;
                // Free frames: a 960-frame buffer holding 480 queued frames leaves 480 to fill.
                const UINT32 room = SUCCEEDED(result) ? bufferFrames - padding : 0;
                if (SUCCEEDED(result) && room > 0) {
                    result = renderer.p->GetBuffer(room, &data);
                }
                if (FAILED(result)) {
                    report("sound stopped: the audio device went away", result);
                    break;
                }
                // A timeout or an early wake leaves nothing to fill; GetBuffer was not called, so
                // there is nothing to release.
                if (room == 0) {
                    continue;
                }
                stream_.render(samples.data(), static_cast<int>(room));
                for (UINT32 i = 0; i < room; ++i) {
                    for (int c = 0; c < format.channels; ++c) {
                        if (format.isFloat) {
                            // Scaled so -32768 becomes -1.0 and 32767 just under 1.0; frames are
                            // interleaved, channel c of frame i at i × channels + c.
                            reinterpret_cast<float*>(data)[i * format.channels + c] =
                                static_cast<float>(samples[i]) / 32768.0f;
                        } else {
                            reinterpret_cast<std::int16_t*>(data)[i * format.channels + c] =
                                samples[i];
                        }
                    }
                }
                // Flags 0 mark the frames as written data, not silence.
                renderer.p->ReleaseBuffer(room, 0);
            }
            client.p->Stop();
        }
    }
    if (ready != nullptr) {
        CloseHandle(ready);
    }
    // COM is released only after the block freed its objects; com itself is destroyed last,
    // freeing ole32 after every call into it.
    com.uninitialize();
}
