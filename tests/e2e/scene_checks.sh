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
#   scene_count IMAGE REGION COLOUR FUZZ
#                                    how many pixels of REGION are COLOUR
#   scene_shows_...                  capture and check in one (below)

scene_checks_here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")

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

# Prints how many pixels of REGION in IMAGE lie within FUZZ (percent) of COLOUR, counted by
# what each pixel is (right for black and white too); fails when the picture cannot be read.
scene_count() {
    python3 "$scene_checks_here/scene_pixels.py" count "$@"
}

# Fails unless REGION of IMAGE holds at least (BOUND at-least) or at most (BOUND at-most)
# COUNT pixels of COLOUR (within FUZZ percent); WHAT names the expectation.
scene_expect() {
    local image=$1 region=$2 colour=$3 fuzz=$4 bound=$5 limit=$6 what=$7 count
    count=$(scene_count "$image" "$region" "$colour" "$fuzz") || scene_fail "$what: cannot count"
    case $bound in
        at-least) [ "$count" -ge "$limit" ] ||
            scene_fail "$what: $count pixels of $colour in $region of $(basename "$image"), expected >= $limit" ;;
        at-most) [ "$count" -le "$limit" ] ||
            scene_fail "$what: $count pixels of $colour in $region of $(basename "$image"), expected <= $limit" ;;
        *) scene_fail "$what: no such bound: $bound" ;;
    esac
    echo "ok: $what ($count pixels)"
}

# Every expectation of TABLE (one a line: REGION COLOUR FUZZ BOUND COUNT WHAT) on IMAGE.
scene_expect_all() {
    local image=$1 region colour fuzz bound limit what
    while read -r region colour fuzz bound limit what; do
        [ -z "$region" ] || scene_expect "$image" "$region" "$colour" "$fuzz" "$bound" "$limit" "$what"
    done <<<"$2"
}

floor_blue="rgb(0,0,77)"  # the floor's 0.3 blue
sky_black="rgb(0,0,0)"    # the clear colour
wall_white="rgb(255,255,255)"
minimap_yellow="rgb(255,255,0)"
marker_green="rgb(0,255,0)"
car_cyan="rgb(8,232,240)"     # the car's cockpit and nose, seen from above
glow="rgb(255,255,150)"       # the exhaust's saturated red and green over the floor
minimap_region="170x150+630+0"
main_region="620x600+0+0"     # left of the minimap

# The start view (Follow camera), from above and behind the car.
scene_start_view="
800x600+0+0      $floor_blue     3  at-least 200000 dark blue floor
$main_region     $wall_white     3  at-least 4000   white wall tops
40x40+380+280    $car_cyan       12 at-least 30     the car at the centre
30x90+385+305    $glow           22 at-least 100    exhaust glow behind the car
$minimap_region  $minimap_yellow 3  at-least 800    yellow minimap lines
$minimap_region  $marker_green   3  at-least 4      green minimap marker
$main_region     $minimap_yellow 3  at-most  0      no minimap lines in the view
"
# The Chase camera, low over the floor: the sky above the horizon is the clear colour.
scene_chase_view="
600x120+0+0      $sky_black      2  at-least 60000  black sky at the top (Chase)
800x200+0+400    $floor_blue     3  at-least 50000  floor at the bottom (Chase)
300x250+250+300  $wall_white     3  at-least 300    walls ahead (Chase)
"
# The Overview camera: from high above, the 42-unit floor is narrower than the 4:3 view,
# black at both sides.
scene_overview="
50x400+0+200     $sky_black      2  at-least 19000  black left of the floor (Overview)
50x400+750+200   $sky_black      2  at-least 19000  black right of the floor (Overview)
500x500+150+50   $floor_blue     3  at-least 100000 the whole floor (Overview)
500x500+150+50   $wall_white     3  at-least 5000   the whole track's walls (Overview)
"

scene_check() { scene_expect_all "$1" "$scene_start_view"; }
scene_check_chase() { scene_expect_all "$1" "$scene_chase_view"; }
scene_check_overview() { scene_expect_all "$1" "$scene_overview"; }

# The walls (white) must have moved: counts the pixels that are wall white in one shot and
# not in the other.
scene_check_moved() {
    local before=$1 after=$2 changed
    changed=$(python3 "$scene_checks_here/scene_pixels.py" changed "$before" "$after" \
        "$main_region" "$wall_white" 3) || scene_fail "cannot compare $before and $after"
    [ "$changed" -ge 2000 ] || scene_fail "the view did not move: $changed wall pixels changed"
    echo "ok: the view moved ($changed wall pixels changed)"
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
