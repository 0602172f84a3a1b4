#!/bin/sh
# Renders the icons of the main window and their greyed "_inactive" variants
# into this folder and ../images, and writes LICENSES.md, the source and
# licence of every file. Icons of a common meaning come from Debian's
# breeze-icon-theme; the others are our own drawings in src/, in its style.
# Development-time only: the build uses the committed PNGs.
# Needs: breeze-icon-theme, librsvg2-bin (rsvg-convert), imagemagick.
set -e
cd "$(dirname "$0")"

BREEZE=/usr/share/icons/breeze
BREEZE_VERSION=$(dpkg-query -W -f='${Version}' breeze-icon-theme)
ROWS=$(mktemp)
TMP=$(mktemp -d)
trap 'rm -rf "$ROWS" "$TMP"' EXIT

PNG="-strip -define png:color-type=6"

# render SVG SIZE OUT [CANVAS]: SIZE pixels square, centred on a larger canvas if given.
render() {
    rsvg-convert -w "$2" -h "$2" "$1" -o "$TMP/r.png"
    convert "$TMP/r.png" -background none -gravity center -extent "${4:-$2x$2}" $PNG "$3"
}

inactive() { # stem file
    convert "$1" -colorspace Gray -channel A -evaluate multiply 0.45 +channel $PNG "$2"
}

row() { # file source licence
    printf '| `%s` | %s | %s |\n' "$1" "$2" "$3" >>"$ROWS"
}

breeze_row() { # file breeze-path [how]
    row "$1" "breeze-icon-theme $BREEZE_VERSION: \`$2.svg\`${3:+, $3}" "LGPL-3.0-or-later"
}

own_row() { # file src-name [how]
    row "$1" "own drawing: \`src/$2.svg\`${3:+, $3}" "project's own"
}

with_inactive() { # file: adds the greyed variant and its row
    inactive "$1" "${1%.png}_inactive.png"
    sed -n "s/^| \`$(basename "$1")\` | \(.*\) | \(.*\) |$/\1|\2/p" "$ROWS" | tail -n 1 >"$TMP/last"
    row "${1%.png}_inactive.png" "$(cut -d'|' -f1 "$TMP/last"), greyed" "$(cut -d'|' -f2 "$TMP/last")"
}

# stock FILE BREEZE-PATH [CANVAS]: a breeze icon and its greyed variant.
stock() {
    render "$BREEZE/$2.svg" 16 "$1" "$3"
    breeze_row "$1" "$2"
    with_inactive "$1"
}

# stock1 FILE BREEZE-PATH SIZE: a breeze icon without greyed variant.
stock1() {
    render "$BREEZE/$2.svg" "$3" "$1"
    breeze_row "$1" "$2"
}

# own FILE SRC [SIZE]: our own drawing and its greyed variant.
own() {
    render "src/$2.svg" "${3:-16}" "$1"
    own_row "$1" "$2"
    with_inactive "$1"
}

# emblem FILE BREEZE-PATH SRC: a breeze icon with our own emblem over its corner, in ../images.
emblem() {
    render "$BREEZE/$2.svg" 16 "$TMP/base.png"
    render "src/$3.svg" 16 "$TMP/emblem.png"
    convert "$TMP/base.png" "$TMP/emblem.png" -composite $PNG "../images/$1"
    row "images/$1" "breeze-icon-theme $BREEZE_VERSION: \`$2.svg\` with own emblem \`src/$3.svg\`" "LGPL-3.0-or-later"
}

A=actions/16

# Draw tools.
stock Arrow16x16.png $A/tool-pointer
stock Text16x16.png $A/draw-text
own Title16x16.png Title
stock Line16x16.png $A/draw-line
own Arc16x16.png Arc
own Rectangle16x16.png Rectangle
stock Squircle16x16.png $A/draw-rectangle-rounded
stock Image16x16.png $A/insert-image
stock Ellipse16x16.png $A/draw-ellipse

# Model objects and diagram links.
for s in Table TableDerived View Reference Inherit Rule_pm_ Domain_pm_ Sequence Procedure Trigger Entity \
         Relationship Association AssociationLink InheritanceLink Rule_lm_ Domain_lm_ DataItem PhysicalModel \
         LogicalModel Column ProcedureColumn PrimaryKey ForeignKey ID DataType InsertFileComment; do
    own "${s}16x16.png" "$s"
done
stock Function16x16.png $A/code-function
stock Index16x16.png $A/database-index
stock Database16x16.png places/16/server-database
own ShowDependencies16x16.png ShowDependencies 18
render "$BREEZE/actions/22/document-properties.svg" 22 ModelProperties16x16.png
breeze_row ModelProperties16x16.png actions/22/document-properties
with_inactive ModelProperties16x16.png

# Files, editing and search.
stock Print16x16.png $A/document-print
stock Undo16x16.png $A/edit-undo
stock Redo16x16.png $A/edit-redo
stock Cut16x16.png $A/edit-cut
stock Copy16x16.png $A/edit-copy
stock Paste16x16.png $A/edit-paste
stock Delete16x16.png $A/edit-delete
stock SelectAll16x16.png $A/edit-select-all
stock SelectNone16x16.png $A/edit-select-none
stock FindNext16x16.png $A/go-down-search
stock Replace16x16.png $A/edit-find-replace
stock Indent16x16.png $A/format-indent-more
stock Unindent16x16.png $A/format-indent-less
stock InsertStatementComment16x16.png $A/edit-comment
stock ZoomIn16x16.png $A/zoom-in
stock ZoomOut16x16.png $A/zoom-out

# Text and object alignment, stacking, colours.
stock AlignLeft16x16.png $A/format-justify-left
stock AlignHCenter16x16.png $A/format-justify-center
stock AlignRight16x16.png $A/format-justify-right
stock AlignTop16x16.png $A/format-align-vertical-top
stock AlignVCenter16x16.png $A/format-align-vertical-center
stock AlignBottom16x16.png $A/format-align-vertical-bottom
stock ObjAlignLeft16x16.png $A/align-horizontal-left
stock ObjAlignHCenter16x16.png $A/align-horizontal-center
stock ObjAlignRight16x16.png $A/align-horizontal-right
stock ObjAlignTop16x16.png $A/align-vertical-top
stock ObjAlignVCenter16x16.png $A/align-vertical-center
stock ObjAlignBottom16x16.png $A/align-vertical-bottom
stock ToFront16x16.png $A/object-order-front
stock ToBack16x16.png $A/object-order-back
# The colour buttons paint the current colour over their bottom rows.
stock FontColor16x16.png $A/format-text-color
stock LineColor16x16.png $A/format-stroke-color 16x18
stock FillColor16x16.png $A/format-fill-color

# Running queries and transactions.
stock Run16x16.png $A/media-playback-start
stock RunNP16x16.png $A/media-seek-forward
stock RunAll16x16.png $A/media-skip-forward
stock ExecuteToFile16x16.png $A/document-export
stock Stop16x16.png $A/process-stop
stock Commit16x16.png $A/dialog-ok-apply
stock Rollback16x16.png $A/document-revert

# Edit status: modified.
stock Draw16x16.png $A/document-edit

# The frame's images (../images) and their greyed variants here.
I=../images
img() { # name breeze-path
    render "$BREEZE/$2.svg" 16 "$I/$1"
    breeze_row "images/$1" "$2"
}
img File16x16.png $A/document-new
img FileOpen16x16.png $A/document-open
img Save16x16.png $A/document-save
img Properties16x16.png $A/document-properties
img Find16x16.png $A/edit-find
img ImportData16x16.png $A/document-import
img ODBC16x16.png places/16/network-server-database
img Information16x16.png status/16/dialog-information
img Error16x16.png status/16/data-error
img Warning16x16.png status/16/data-warning
img Expand16x16.png $A/view-fullscreen
img CabinetClosed16x16.png places/16/folder
img CabinetOpen16x16.png places/16/folder-open
render src/ModelCheck.svg 16 "$I/ModelCheck16x16.png"
own_row images/ModelCheck16x16.png ModelCheck
emblem DatabaseCreate16x16.png places/16/server-database EmblemCreate
emblem DatabaseReverse16x16.png places/16/server-database EmblemReverse
for s in Save Properties Find ModelCheck DatabaseCreate DatabaseReverse ImportData File FileOpen ODBC; do
    inactive "$I/${s}16x16.png" "${s}16x16_inactive.png"
    row "${s}16x16_inactive.png" "\`images/${s}16x16.png\`, greyed" \
        "$(sed -n "s/^| \`images\/${s}16x16.png\` | .* | \(.*\) |$/\1/p" "$ROWS")"
done
# Save's hover variant: the breeze image in the highlight colour.
sed 's/#232629/#3daee9/g' "$BREEZE/$A/document-save.svg" >"$TMP/save-active.svg"
render "$TMP/save-active.svg" 16 Save16x16_active.png
breeze_row Save16x16_active.png $A/document-save "recoloured to the highlight colour"

# Pictures of 48x48 pixels.
render src/Schemawright.svg 48 "$I/Schemawright48x48.png"
own_row images/Schemawright48x48.png Schemawright
render src/ConceptualModel.svg 48 "$I/ConceptualModel48x48.png"
own_row images/ConceptualModel48x48.png ConceptualModel
render src/LogicalModel.svg 48 "$I/LogicalModel48x48.png"
own_row images/LogicalModel48x48.png LogicalModel
render src/PhysicalModel.svg 48 "$I/PhysicalModel48x48.png"
own_row images/PhysicalModel48x48.png PhysicalModel
render "$BREEZE/mimetypes/64/text-x-sql.svg" 48 "$I/SQLEditor48x48.png"
breeze_row images/SQLEditor48x48.png mimetypes/64/text-x-sql
render "$BREEZE/actions/22/network-disconnect.svg" 48 "$I/Disconnected48x48.png"
breeze_row images/Disconnected48x48.png actions/22/network-disconnect

# Pictures of 32x32 pixels (the preference pages).
render src/ConceptualModel.svg 32 "$I/ConceptualModel32x32.png"
own_row images/ConceptualModel32x32.png ConceptualModel
render src/LogicalModel.svg 32 "$I/LogicalModel32x32.png"
own_row images/LogicalModel32x32.png LogicalModel
render src/PhysicalModel.svg 32 "$I/PhysicalModel32x32.png"
own_row images/PhysicalModel32x32.png PhysicalModel
render "$BREEZE/mimetypes/64/text-x-sql.svg" 32 "$I/SQLEditor32x32.png"
breeze_row images/SQLEditor32x32.png mimetypes/64/text-x-sql
render "$BREEZE/places/32/folder-documents.svg" 32 "$I/Project32x32.png"
breeze_row images/Project32x32.png places/32/folder-documents
render "$BREEZE/status/64/dialog-information.svg" 32 "$I/Inf32x32.png"
breeze_row images/Inf32x32.png status/64/dialog-information

# The splash screen: the window icon and the name; messages go top left.
rsvg-convert -w 128 -h 128 src/Schemawright.svg -o "$TMP/logo.png"
convert -size 420x260 xc:'#eff0f1' -fill '#3daee9' -draw "rectangle 0,236 420,260" \
    "$TMP/logo.png" -geometry +28+76 -composite \
    -fill '#232629' -pointsize 34 -annotate +172+150 'Schemawright' \
    -fill '#4d4d4d' -pointsize 14 -annotate +174+178 'Relational database design' \
    $PNG "$I/SchemawrightSplash.png"
own_row images/SchemawrightSplash.png Schemawright "with the name set in the default font"

{
    cat <<'EOF'
# Icons: sources and licences

Written by `make-icons.sh`, which renders every file below (in this folder, and in
`../images` for the names starting with `images/`). Icons of a common meaning are taken from the Breeze icon theme as
Debian packages it (`breeze-icon-theme`, upstream https://invent.kde.org/frameworks/breeze-icons,
copyright 2014 Uri Herrera and the KDE Visual Design Group, licence LGPL-3.0-or-later;
the licence texts are in `licenses/`). The others are our own drawings in `src/`, made
in the same style, and belong to the project like its sources.

| file | source | licence |
| --- | --- | --- |
EOF
    sort -u "$ROWS"
} >LICENSES.md
