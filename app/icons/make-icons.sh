#!/bin/sh
# Draws the command icons of the main window (16x16 unless noted) and their
# greyed "_inactive" variants. Run from this folder; needs ImageMagick.
set -e
cd "$(dirname "$0")"

B='#1f5fa8'   # blue
G='#2e8b3a'   # green
R='#c0392b'   # red
O='#d9822b'   # orange
K='#303030'   # dark
Y='#f2c94c'   # yellow
W='#ffffff'

inactive() { # stem file
    convert "$1" -colorspace Gray -channel A -evaluate multiply 0.45 +channel \
        -strip -define png:color-type=6 "$2"
}

# mk file [size] draw-options...
mk() {
    f=$1; shift
    size=16x16
    case "$1" in *x*) size=$1; shift ;; esac
    convert -size $size xc:none -strokewidth 1 "$@" -strip -define png:color-type=6 "$f"
    inactive "$f" "${f%.png}_inactive.png"
}

box()   { echo "-fill $2 -stroke $1 -draw \"rectangle $3\""; }

# Draw tools.
mk Arrow16x16.png -fill $K -stroke $K -draw "polygon 4,2 4,13 7,10 9,14 11,13 9,9 13,9"
mk Text16x16.png -fill $K -stroke none -draw "rectangle 3,2 12,4" -draw "rectangle 6,2 9,14"
mk Title16x16.png -fill $B -stroke none -draw "rectangle 1,2 14,4" -draw "rectangle 6,2 9,14" -fill $K -draw "rectangle 1,13 14,14"
mk Line16x16.png -stroke $K -strokewidth 2 -draw "line 2,13 13,2"
mk Arc16x16.png -fill none -stroke $K -strokewidth 2 -draw "arc 2,3 26,27 180,270"
mk Rectangle16x16.png -fill $W -stroke $K -draw "rectangle 1,3 14,12"
mk Squircle16x16.png -fill $W -stroke $K -draw "roundrectangle 1,3 14,12 4,4"
mk Image16x16.png -fill '#bfe3ff' -stroke $K -draw "rectangle 1,2 14,13" -fill $G -stroke none -draw "polygon 2,12 6,6 9,10 11,8 13,12" -fill $Y -draw "circle 11,5 12,6"
mk Ellipse16x16.png -fill $W -stroke $K -draw "ellipse 7.5,7.5 6.5,4.5 0,360"
mk Table16x16.png -fill $W -stroke $B -draw "rectangle 1,2 14,13" -fill $B -draw "rectangle 1,2 14,5" -stroke $B -draw "line 1,9 14,9"
mk TableDerived16x16.png -fill $W -stroke $B -draw "rectangle 4,5 14,14" -fill $B -draw "rectangle 4,5 14,7" -fill none -stroke $O -draw "rectangle 1,1 10,10"
mk View16x16.png -fill $W -stroke $G -draw "rectangle 1,2 14,13" -fill $G -draw "rectangle 1,2 14,5" -fill none -stroke $G -draw "ellipse 7.5,9.5 4,2 0,360"
mk Reference16x16.png -fill none -stroke $K -draw "line 2,8 12,8" -fill $K -draw "polygon 10,5 14,8 10,11" -draw "circle 3,8 4,9"
mk Inherit16x16.png -fill $W -stroke $K -draw "line 8,15 8,7" -draw "polygon 4,8 8,2 12,8"
mk Rule_pm_16x16.png -fill $Y -stroke $O -draw "rectangle 2,1 13,14" -stroke $K -draw "line 4,5 11,5" -draw "line 4,8 11,8" -draw "line 4,11 9,11"
mk Domain_pm_16x16.png -fill '#dbe9f7' -stroke $B -draw "ellipse 7.5,7.5 6.5,6.5 0,360" -fill $B -stroke none -draw "rectangle 5,5 10,10"
mk Sequence16x16.png -fill $K -stroke none -draw "rectangle 2,10 4,13" -draw "rectangle 6,7 8,13" -draw "rectangle 10,3 12,13"
mk Procedure16x16.png -fill '#e8f0e0' -stroke $G -draw "rectangle 1,1 14,14" -fill $G -stroke none -draw "polygon 5,4 11,8 5,12"
mk Function16x16.png -fill none -stroke $B -strokewidth 2 -draw "line 6,14 9,2" -draw "line 9,2 12,2" -draw "line 4,7 11,7"
mk Trigger16x16.png -fill $Y -stroke $O -draw "polygon 9,1 3,9 7,9 5,15 12,6 8,6"
mk Entity16x16.png -fill '#fde9d9' -stroke $O -draw "rectangle 1,3 14,12" -stroke $O -draw "line 1,6 14,6"
mk Relationship16x16.png -fill '#fde9d9' -stroke $O -draw "polygon 8,1 15,8 8,15 1,8"
mk Association16x16.png -fill '#fde9d9' -stroke $O -draw "roundrectangle 1,3 14,12 5,5"
mk AssociationLink16x16.png -fill none -stroke $O -strokewidth 2 -draw "line 2,13 13,2" -fill $O -stroke none -draw "circle 2.5,12.5 4,12.5" -draw "circle 12.5,2.5 14,2.5"
mk InheritanceLink16x16.png -fill $W -stroke $O -draw "line 8,15 8,7" -draw "polygon 4,8 8,2 12,8" -draw "line 3,15 13,15"
mk Rule_lm_16x16.png -fill '#fde9d9' -stroke $O -draw "rectangle 2,1 13,14" -stroke $K -draw "line 4,5 11,5" -draw "line 4,8 11,8" -draw "line 4,11 9,11"
mk Domain_lm_16x16.png -fill '#fde9d9' -stroke $O -draw "ellipse 7.5,7.5 6.5,6.5 0,360" -fill $O -stroke none -draw "rectangle 5,5 10,10"
mk DataItem16x16.png -fill '#fde9d9' -stroke $O -draw "rectangle 2,5 13,10" -fill $O -stroke none -draw "rectangle 4,7 6,8"

# Files, editing and search.
mk Print16x16.png -fill '#dddddd' -stroke $K -draw "rectangle 1,6 14,12" -fill $W -draw "rectangle 4,1 11,6" -draw "rectangle 4,10 11,15"
mk Undo16x16.png -fill none -stroke $B -strokewidth 2 -draw "arc 3,4 14,14 180,360" -fill $B -stroke none -draw "polygon 0,9 6,9 3,5"
mk Redo16x16.png -fill none -stroke $B -strokewidth 2 -draw "arc 1,4 12,14 180,360" -fill $B -stroke none -draw "polygon 9,9 15,9 12,5"
mk Cut16x16.png -fill none -stroke $K -draw "line 4,1 10,11" -draw "line 11,1 5,11" -stroke $R -draw "circle 4,12 6,13" -draw "circle 11,12 13,13"
mk Copy16x16.png -fill $W -stroke $K -draw "rectangle 1,1 9,11" -draw "rectangle 6,4 14,14"
mk Paste16x16.png -fill '#c89b5a' -stroke $K -draw "rectangle 2,2 12,14" -fill $W -draw "rectangle 7,6 14,15" -fill '#999999' -draw "rectangle 5,1 9,3"
mk Delete16x16.png -fill none -stroke $R -strokewidth 3 -draw "line 3,3 12,12" -draw "line 12,3 3,12"
mk SelectAll16x16.png -fill '#cfe0f5' -stroke $B -draw "rectangle 1,1 14,14" -fill $B -stroke none -draw "rectangle 4,4 11,11"
mk SelectNone16x16.png -fill none -stroke $B -draw "stroke-dasharray 2 2 rectangle 1,1 14,14"
mk FindNext16x16.png -fill none -stroke $K -strokewidth 2 -draw "circle 6,6 6,10" -draw "line 9,9 12,12" -fill $G -stroke none -draw "polygon 11,1 15,4 11,7"
mk Replace16x16.png -fill none -stroke $K -strokewidth 2 -draw "circle 6,6 6,10" -draw "line 9,9 13,13" -stroke $R -strokewidth 1 -draw "line 10,2 15,2" -draw "line 10,5 15,5"
mk Indent16x16.png -stroke $K -draw "line 7,2 15,2" -draw "line 7,6 15,6" -draw "line 7,10 15,10" -draw "line 1,14 15,14" -fill $B -stroke none -draw "polygon 1,3 5,6 1,9"
mk Unindent16x16.png -stroke $K -draw "line 7,2 15,2" -draw "line 7,6 15,6" -draw "line 7,10 15,10" -draw "line 1,14 15,14" -fill $B -stroke none -draw "polygon 5,3 1,6 5,9"
mk InsertFileComment16x16.png -fill $W -stroke $K -draw "polygon 2,1 10,1 14,5 14,15 2,15" -stroke $G -draw "line 4,6 11,6" -draw "line 4,9 11,9" -draw "line 4,12 9,12"
mk InsertStatementComment16x16.png -fill '#e3f5e1' -stroke $G -draw "roundrectangle 1,2 14,11 3,3" -fill $G -draw "polygon 4,11 4,15 8,11"
mk ZoomIn16x16.png -fill $W -stroke $K -strokewidth 2 -draw "circle 6,6 6,11" -draw "line 10,10 14,14" -strokewidth 1 -stroke $B -draw "line 4,6 8,6" -draw "line 6,4 6,8"
mk ZoomOut16x16.png -fill $W -stroke $K -strokewidth 2 -draw "circle 6,6 6,11" -draw "line 10,10 14,14" -strokewidth 1 -stroke $B -draw "line 4,6 8,6"

# Text alignment: bars of text lines.
mk AlignLeft16x16.png -stroke $K -draw "line 1,3 14,3" -draw "line 1,6 9,6" -draw "line 1,9 14,9" -draw "line 1,12 9,12"
mk AlignHCenter16x16.png -stroke $K -draw "line 1,3 14,3" -draw "line 4,6 11,6" -draw "line 1,9 14,9" -draw "line 4,12 11,12"
mk AlignRight16x16.png -stroke $K -draw "line 1,3 14,3" -draw "line 6,6 14,6" -draw "line 1,9 14,9" -draw "line 6,12 14,12"
mk AlignTop16x16.png -stroke $B -draw "line 1,1 14,1" -stroke $K -draw "line 3,3 12,3" -draw "line 3,5 12,5"
mk AlignVCenter16x16.png -stroke $B -draw "line 1,15 14,15" -draw "line 1,1 14,1" -stroke $K -draw "line 3,7 12,7" -draw "line 3,9 12,9"
mk AlignBottom16x16.png -stroke $B -draw "line 1,14 14,14" -stroke $K -draw "line 3,10 12,10" -draw "line 3,12 12,12"
# Object alignment: boxes against a guide.
mk ObjAlignLeft16x16.png -stroke $R -draw "line 1,0 1,15" -fill '#cfe0f5' -stroke $B -draw "rectangle 2,2 12,6" -draw "rectangle 2,9 8,13"
mk ObjAlignHCenter16x16.png -stroke $R -draw "line 7,0 7,15" -fill '#cfe0f5' -stroke $B -draw "rectangle 2,2 12,6" -draw "rectangle 4,9 10,13"
mk ObjAlignRight16x16.png -stroke $R -draw "line 14,0 14,15" -fill '#cfe0f5' -stroke $B -draw "rectangle 3,2 13,6" -draw "rectangle 7,9 13,13"
mk ObjAlignTop16x16.png -stroke $R -draw "line 0,1 15,1" -fill '#cfe0f5' -stroke $B -draw "rectangle 2,2 6,12" -draw "rectangle 9,2 13,8"
mk ObjAlignVCenter16x16.png -stroke $R -draw "line 0,7 15,7" -fill '#cfe0f5' -stroke $B -draw "rectangle 2,2 6,12" -draw "rectangle 9,4 13,10"
mk ObjAlignBottom16x16.png -stroke $R -draw "line 0,14 15,14" -fill '#cfe0f5' -stroke $B -draw "rectangle 2,3 6,13" -draw "rectangle 9,7 13,13"
mk ToFront16x16.png -fill $W -stroke $K -draw "rectangle 1,1 9,9" -fill $B -stroke $K -draw "rectangle 6,6 14,14"
mk ToBack16x16.png -fill $B -stroke $K -draw "rectangle 6,6 14,14" -fill $W -stroke $K -draw "rectangle 1,1 9,9"

# Models and databases.
mk ModelProperties16x16.png 22x22 -fill '#e8e8e8' -stroke $K -draw "rectangle 2,2 19,19" -fill $B -stroke none -draw "rectangle 5,5 9,9" -draw "rectangle 12,12 16,16" -stroke $B -draw "line 9,7 14,7" -draw "line 14,7 14,12"
mk ShowDependencies16x16.png 18x18 -fill $W -stroke $B -draw "rectangle 1,1 7,6" -draw "rectangle 10,11 16,16" -draw "rectangle 10,1 16,6" -stroke $K -draw "line 4,6 4,13" -draw "line 4,13 10,13" -draw "line 7,3 10,3"
mk PhysicalModel16x16.png -fill $W -stroke $B -draw "rectangle 1,1 7,6" -draw "rectangle 8,9 14,14" -stroke $K -draw "line 4,6 4,11" -draw "line 4,11 8,11"
mk LogicalModel16x16.png -fill '#fde9d9' -stroke $O -draw "rectangle 1,1 7,6" -draw "rectangle 8,9 14,14" -stroke $K -draw "line 4,6 4,11" -draw "line 4,11 8,11"
mk Database16x16.png -fill '#dbe9f7' -stroke $B -draw "rectangle 2,3 13,13" -draw "ellipse 7.5,3 5.5,2 0,360" -fill none -draw "arc 2,11 13,15 0,180"
mk Column16x16.png -fill $W -stroke $B -draw "rectangle 1,1 14,14" -fill $B -draw "rectangle 6,1 9,14"
mk Index16x16.png -fill $W -stroke $K -draw "rectangle 2,1 13,14" -fill $B -stroke none -draw "rectangle 13,3 15,5" -draw "rectangle 13,7 15,9" -draw "rectangle 13,11 15,13"
mk PrimaryKey16x16.png -fill $Y -stroke $O -draw "circle 5,5 5,9" -draw "line 8,8 14,14" -draw "line 11,11 13,9" -draw "line 13,13 15,11"
mk ForeignKey16x16.png -fill '#cfe0f5' -stroke $B -draw "circle 5,5 5,9" -draw "line 8,8 14,14" -draw "line 11,11 13,9" -draw "line 13,13 15,11"
mk ID16x16.png -fill $W -stroke $K -draw "rectangle 0,3 15,12" -fill $K -stroke none -draw "rectangle 3,5 4,10" -draw "rectangle 7,5 8,10" -draw "rectangle 8,5 10,6" -draw "rectangle 8,9 10,10" -draw "rectangle 11,6 12,9"
mk ProcedureColumn16x16.png -fill '#e8f0e0' -stroke $G -draw "rectangle 1,1 14,14" -fill $G -stroke none -draw "rectangle 6,1 9,14"
mk DataType16x16.png -fill $W -stroke $B -draw "rectangle 1,4 14,11" -fill $B -stroke none -draw "rectangle 3,6 5,9" -draw "rectangle 7,6 8,9" -draw "rectangle 10,6 12,9"
mk FontColor16x16.png -fill $K -stroke none -draw "polygon 3,12 7,1 9,1 13,12 11,12 8,4 5,12" -draw "rectangle 6,7 10,8"
mk LineColor16x16.png 16x18 -stroke $K -strokewidth 2 -draw "line 2,12 13,2"
mk FillColor16x16.png -fill $W -stroke $K -draw "polygon 2,6 7,1 12,6 7,11" -fill $B -stroke none -draw "polygon 12,6 14,10 10,10"

# Running queries.
mk Run16x16.png -fill $G -stroke '#1d5e25' -draw "polygon 3,1 14,8 3,15"
mk ExecuteToFile16x16.png -fill $W -stroke $K -draw "polygon 6,1 12,1 15,4 15,15 6,15" -fill $G -stroke '#1d5e25' -draw "polygon 1,4 8,8 1,12"
mk Stop16x16.png -fill $R -stroke '#7a1f16' -draw "polygon 5,1 10,1 14,5 14,10 10,14 5,14 1,10 1,5"
mk RunNP16x16.png -fill $G -stroke '#1d5e25' -draw "polygon 1,1 8,8 1,15" -draw "polygon 8,1 15,8 8,15"
mk RunAll16x16.png -fill $G -stroke '#1d5e25' -draw "polygon 1,1 7,8 1,15" -draw "polygon 7,1 13,8 7,15" -fill $K -stroke none -draw "rectangle 13,1 15,15"
mk Commit16x16.png -fill none -stroke $G -strokewidth 3 -draw "polyline 2,8 6,12 14,3"
mk Rollback16x16.png -fill none -stroke $R -strokewidth 2 -draw "arc 2,3 14,14 200,520" -fill $R -stroke none -draw "polygon 0,4 6,4 3,9"

# Save: the frame's image plus our own "_active" variant; greyed variants of
# the frame's images used as stems.
convert ../images/Save16x16.png -modulate 115,130 -strip -define png:color-type=6 Save16x16_active.png
for s in Save Properties Find ModelCheck DatabaseCreate DatabaseReverse ImportData File FileOpen ODBC; do
    inactive ../images/${s}16x16.png ${s}16x16_inactive.png
done

# Edit status: a pencil.
mk Draw16x16.png -fill $Y -stroke $K -draw "polygon 2,14 3,10 11,2 14,5 6,13" -fill $K -draw "polygon 2,14 3,11 5,13"
