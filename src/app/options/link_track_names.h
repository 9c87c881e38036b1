// The built-in tracks by the names drive links give them (what --track takes), for the
// programs and the page alike.
#pragma once

#include <vector>

#include "replay/drive_link.h"

const std::vector<NamedTrackMap>& linkTrackNames();
