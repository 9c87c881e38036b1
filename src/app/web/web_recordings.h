// The page's recordings (web_recordings.cpp): whether the page chose a drive to watch.
#pragma once

// Whether a recording or a drive link to watch was chosen before the program's entry ran:
// the entry then records nothing and draws the replayed frames.
bool replayChosenByPage();
