#pragma once
// The file a diagram's save writes element by element: while doDataWrite
// runs, each top-level element is handed to the file once made and leaves
// the tree, so a large document never stands whole in memory.

class QDomElement;

namespace dsavestream {
// Hands parent's children made so far to the file being written, when
// parent is the root of that file's tree; nothing otherwise.
void take(QDomElement *parent);
// Keeps the rest of the running save in the tree (a writer that places
// elements among those written before); the file is written from the
// whole tree at the end.
void hold();
} // namespace dsavestream
