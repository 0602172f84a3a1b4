#pragma once
// Text put into "--" comment lines of a script: each of its lines gets its
// own lead, so no line break inside a name, an author, a comment or a note
// can end the comment and start a statement. Every line break counts: LF,
// CR, CR LF, VT, FF, the file, group and record separators, NEL and the
// Unicode line and paragraph separators.

#include <QString>
#include <QStringList>

namespace pmsqlcomment {

// The lines of text (one empty line for an empty text).
Q_DECL_EXPORT QStringList lines(const QString &text);

// Each line of text after lead ("-- " by default), each ended by "\n".
Q_DECL_EXPORT QString commentLines(const QString &text, const QString &lead = QStringLiteral("-- "));

// A labelled comment: first + the first line, then continuation + each
// further line, each ended by "\n".
Q_DECL_EXPORT QString labelled(const QString &first, const QString &continuation, const QString &text);

// "\n" when the last line of a statement's text holds a line comment
// ("--", or "#" where the dialect has those), which a terminator written on
// that line would join; else empty.
Q_DECL_EXPORT QString breakBeforeTerminator(const QString &text, bool hashComments = false);

} // namespace pmsqlcomment
