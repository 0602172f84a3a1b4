#!/bin/sh
# Renders the help viewer's images from Debian's breeze-icon-theme (their
# disabled "_d" variants greyed) and writes LICENSES.md. Development-time
# only: the build uses the committed PNGs.
# Needs: breeze-icon-theme, librsvg2-bin (rsvg-convert), imagemagick.
set -e
cd "$(dirname "$0")"

BREEZE=/usr/share/icons/breeze
BREEZE_VERSION=$(dpkg-query -W -f='${Version}' breeze-icon-theme)
PNG="-strip -define png:color-type=6"
ROWS=$(mktemp)
trap 'rm -f "$ROWS" r.png' EXIT

img() { # file breeze-path size
    rsvg-convert -w "$3" -h "$3" "$BREEZE/$2.svg" -o r.png
    convert r.png $PNG "$1"
    printf '| `%s` | breeze-icon-theme %s: `%s.svg` | LGPL-3.0-or-later |\n' "$1" "$BREEZE_VERSION" "$2" >>"$ROWS"
}

go() { # name breeze-path
    img "${1}16x16.png" "$2" 16
    convert "${1}16x16.png" -colorspace Gray -channel A -evaluate multiply 0.45 +channel $PNG "${1}_d16x16.png"
    printf '| `%s` | breeze-icon-theme %s: `%s.svg`, greyed | LGPL-3.0-or-later |\n' "${1}_d16x16.png" "$BREEZE_VERSION" "$2" >>"$ROWS"
}

go goBack actions/16/go-previous
go goForward actions/16/go-next
go goUp actions/16/go-up
go goHome actions/16/go-home
go goSync actions/16/view-refresh
img bookClose16x16.png actions/16/documentation 16
rsvg-convert -w 16 -h 16 src/BookOpen.svg -o r.png
convert r.png $PNG bookOpen16x16.png
printf '| `bookOpen16x16.png` | own drawing: `src/BookOpen.svg`, in the style of the others | project'"'"'s own |\n' >>"$ROWS"
img bookItem16x16.png mimetypes/16/text-x-generic 16
img qzHelp48x48.png apps/48/help-browser 48

{
    cat <<'HEAD'
# Help viewer images: sources and licences

Written by `make-images.sh`. The files are rendered from the Breeze icon theme as
Debian packages it (`breeze-icon-theme`, upstream https://invent.kde.org/frameworks/breeze-icons,
copyright 2014 Uri Herrera and the KDE Visual Design Group, licence LGPL-3.0-or-later;
the licence texts are in `app/icons/licenses/`), but for the open book, our own
drawing in `src/`.

| file | source | licence |
| --- | --- | --- |
HEAD
    sort "$ROWS"
} >LICENSES.md
