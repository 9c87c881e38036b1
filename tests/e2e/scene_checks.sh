# shellcheck shell=bash
# Screenshot checks of the game's scene, shared by the end-to-end tests of both programs
# (sourced; needs ImageMagick and, for scene_capture, DISPLAY). Every image checked is the
# 800x600 client area; regions are given as WxH+X+Y within it.
#
#   scene_capture GEOMETRY OUT.png   the screen region GEOMETRY (WxH+X+Y, absolute) to OUT.png
#   scene_check IMAGE                the start view (Follow camera): floor, walls, car,
#                                    exhaust, minimap and marker where they belong
#   scene_check_moved BEFORE AFTER   the view moved between the two shots
#   scene_check_chase IMAGE          the Chase camera: low behind the car, black sky above
#   scene_check_overview IMAGE       the Overview camera: the whole track from high above
#   scene_shows_...                  capture and check in one (below)

scene_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scene_capture() {
    local geometry=$1 out=$2
    timeout 20 import -silent -window root -crop "$geometry" +repage "$out" ||
        scene_fail "could not capture $geometry"
    local size
    size=$(identify -format '%wx%h' "$out")
    [ "$size" = "${geometry%%+*}" ] || scene_fail "captured $size, expected ${geometry%%+*}"
}

# Prints how many pixels of REGION in IMAGE lie within FUZZ (percent) of COLOUR.
scene_count() {
    local image=$1 region=$2 colour=$3 fuzz=$4
    convert "$image" -crop "$region" +repage -alpha off -fuzz "$fuzz%" \
        -fill black +opaque "$colour" -fill white -opaque "$colour" \
        -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}

# Fails unless at least MIN pixels of REGION are COLOUR (within FUZZ percent).
scene_expect() {
    local image=$1 region=$2 colour=$3 fuzz=$4 min=$5 what=$6 count
    count=$(scene_count "$image" "$region" "$colour" "$fuzz")
    [ "$count" -ge "$min" ] ||
        scene_fail "$what: $count pixels of $colour in $region of $(basename "$image"), expected >= $min"
    echo "ok: $what ($count pixels)"
}

# Fails if more than MAX pixels of REGION are COLOUR.
scene_expect_at_most() {
    local image=$1 region=$2 colour=$3 fuzz=$4 max=$5 what=$6 count
    count=$(scene_count "$image" "$region" "$colour" "$fuzz")
    [ "$count" -le "$max" ] ||
        scene_fail "$what: $count pixels of $colour in $region of $(basename "$image"), expected <= $max"
    echo "ok: $what ($count pixels)"
}

floor_blue="rgb(0,0,77)"  # the floor's 0.3 blue
wall_white="rgb(255,255,255)"
minimap_yellow="rgb(255,255,0)"
marker_green="rgb(0,255,0)"
car_cyan="rgb(8,232,240)"     # the car's cockpit and nose, seen from above
glow="rgb(255,255,150)"       # the exhaust's saturated red and green over the floor
minimap_region="170x150+630+0"
main_region="620x600+0+0"     # left of the minimap
car_region="40x40+380+280"
behind_car_region="30x90+385+305"

scene_check() {
    local image=$1
    scene_expect "$image" 800x600+0+0 "$floor_blue" 3 200000 "dark blue floor"
    scene_expect "$image" "$main_region" "$wall_white" 3 4000 "white wall tops"
    scene_expect "$image" "$car_region" "$car_cyan" 12 30 "the car at the centre"
    scene_expect "$image" "$behind_car_region" "$glow" 22 100 "exhaust glow behind the car"
    scene_expect "$image" "$minimap_region" "$minimap_yellow" 3 800 "yellow minimap lines"
    scene_expect "$image" "$minimap_region" "$marker_green" 3 4 "green minimap marker"
    scene_expect_at_most "$image" "$main_region" "$minimap_yellow" 3 0 "no minimap lines in the view"
}

# The walls (white) must have moved: compares where the white pixels are in the two shots.
scene_check_moved() {
    local before=$1 after=$2 changed
    changed=$(convert "$before" "$after" -crop "$main_region" +repage -alpha off -fuzz 3% \
        -fill black +opaque "$wall_white" -fill white -opaque "$wall_white" \
        -compose difference -composite -colorspace gray -format '%[fx:round(mean*w*h)]' info:)
    [ "$changed" -ge 2000 ] || scene_fail "the view did not move: $changed wall pixels changed"
    echo "ok: the view moved ($changed wall pixels changed)"
}

scene_check_chase() {
    local image=$1
    # Low over the floor: the sky above the horizon is the black of the clear colour.
    scene_expect "$image" 600x120+0+0 "rgb(0,0,0)" 2 60000 "black sky at the top (Chase)"
    scene_expect "$image" 800x200+0+400 "$floor_blue" 3 50000 "floor at the bottom (Chase)"
    scene_expect "$image" 300x250+250+300 "$wall_white" 3 300 "walls ahead (Chase)"
}

scene_check_overview() {
    local image=$1
    # From high above, the 42-unit floor is narrower than the 4:3 view: black at both sides.
    scene_expect "$image" 50x400+0+200 "rgb(0,0,0)" 2 19000 "black left of the floor (Overview)"
    scene_expect "$image" 50x400+750+200 "rgb(0,0,0)" 2 19000 "black right of the floor (Overview)"
    scene_expect "$image" 500x500+150+50 "$floor_blue" 3 100000 "the whole floor (Overview)"
    scene_expect "$image" 500x500+150+50 "$wall_white" 3 5000 "the whole track's walls (Overview)"
}

# Capture and check in one, for waits that repeat them until they pass (e2e_until,
# e2e_hold_until): the client area at $scene_client (absolute WxH+X+Y), the shots kept in
# $scene_shots as NAME.png.
scene_shows_start_view() {
    scene_capture "$scene_client" "$scene_shots/$1.png" && scene_check "$scene_shots/$1.png"
}
scene_shows_moved_from() {
    scene_capture "$scene_client" "$scene_shots/moved.png" &&
        scene_check_moved "$scene_shots/$1.png" "$scene_shots/moved.png"
}
scene_shows_chase() {
    scene_capture "$scene_client" "$scene_shots/chase.png" &&
        scene_check_chase "$scene_shots/chase.png"
}
scene_shows_overview() {
    scene_capture "$scene_client" "$scene_shots/overview.png" &&
        scene_check_overview "$scene_shots/overview.png"
}
