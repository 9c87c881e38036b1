/*
 * Reads every embedded track text once, on the first call to builtInTracks, into a list held for
 * the program's life, which findBuiltInTrack searches by id. An embedded text that readTrack
 * refuses is left out without a message.
 */
#include "app/tracks/built_in_tracks.h"

#include <string_view>

#include "app/embedded/track_texts.h"

namespace {
std::vector<BuiltInTrack> readAll() {
    std::vector<BuiltInTrack> tracks;
    for (std::size_t i = 0; i < embeddedTrackCount; ++i) {
        const EmbeddedTrack& embedded = embeddedTracks[i];
        const std::string_view text(reinterpret_cast<const char*>(embedded.bytes), embedded.size);
        BuiltInTrack track{embedded.id, {}};
        TrackFault fault;
        if (readTrack(text, track.track, fault)) {
            tracks.push_back(std::move(track));
        }
    }
    return tracks;
}
}  // namespace

const std::vector<BuiltInTrack>& builtInTracks() {
    static const std::vector<BuiltInTrack> tracks = readAll();
    return tracks;
}

const BuiltInTrack* findBuiltInTrack(const std::string& id) {
    for (const BuiltInTrack& track : builtInTracks()) {
        if (track.id == id) {
            // The first track with this id wins, and the pointer stays valid because the list is
            // never changed after it is built.
            return &track;
        }
    }
    return nullptr;
}
