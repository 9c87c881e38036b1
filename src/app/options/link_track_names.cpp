/*
 * Builds the name list once, on the first call, pairing each built-in track's id with its map in
 * builtInTracks order.
 */
#include "app/options/link_track_names.h"

#include "app/tracks/built_in_tracks.h"

const std::vector<NamedTrackMap>& linkTrackNames() {
    static const std::vector<NamedTrackMap> names = [] {
        std::vector<NamedTrackMap> named;
        for (const BuiltInTrack& track : builtInTracks()) {
            named.push_back(NamedTrackMap{track.id, track.track.map});
        }
        return named;
    }();
    return names;
}
