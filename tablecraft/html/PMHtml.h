#pragma once
// The shared pieces of the HTML pages of a physical model: escaping, the
// page head and tail of every object page, the style sheet, the safe file
// name of an object, and the frame that every object page follows (class
// icon, head, body, tail, written through the export's sink).
//
// A kind contributes its page by overriding MVCModel::getExportDescription
// (html, print) and returning pmhtml::objectPage(html, print, this, body);
// the model's export and report find its objects through the kinds table
// (pmkinds::Row::htmlPages and htmlList).

#include <QString>
#include <QStringList>

class MVCExportHTML;
class MVCModel;
class PMColumn;
class QImage;
class QPixmap;

namespace pmhtml {

// The text with &, <, > and " replaced by their entities.
Q_DECL_EXPORT QString escape(const QString &text);
// A notes text (rich or plain) as plain text, trimmed and escaped: the tags
// go, their entities are read, and what is left is escaped again, so a
// stray "<" or a bare "&" stays text.
Q_DECL_EXPORT QString notes(const QString &text);
// The plain text of a notes text, trimmed (for printed lines).
Q_DECL_EXPORT QString notesText(const QString &text);
// A relative file name as a URL: percent-encoded, the slashes kept.
Q_DECL_EXPORT QString url(const QString &relative);
// The same as the value of an href or src: the URL escaped.
Q_DECL_EXPORT QString link(const QString &relative);
// "%1" ... "%9" of the template replaced in one pass; a value is never read
// for placeholders again.
Q_DECL_EXPORT QString fill(const QString &templateText, const QStringList &values);

// A name as the base of a file name in one folder: no path separator, no
// parent step, no control or NUL character, no leading dot, at most 120
// bytes in UTF-8. Unsafe characters are written as %XX (and "%" itself), so
// two different names give two different bases unless they are shortened.
Q_DECL_EXPORT QString safeFileBase(const QString &name);

// The page head: description and title (escaped by the caller where they
// come from the model); exporting, the navigation bar with the home link
// and the image source (relative file names, made links here).
Q_DECL_EXPORT QString getHTMLHeader(const QString &home, const QString &image, const QString &description,
                                    const QString &title, bool print);
// The page tail while exporting; empty while printing.
Q_DECL_EXPORT QString getHTMLFooter(bool print);
// The default style sheet.
Q_DECL_EXPORT QString getHTMLStyleSheet();

// The page of object in the shared frame: exporting, the class icon is
// written once per folder, then head + body + tail is written as the
// object's page file; printing, nothing is written. Empty when the page
// could not be written (the sink has reported it).
Q_DECL_EXPORT QString objectPage(MVCExportHTML *html, bool print, MVCModel *object, const QString &body);
// The relative file names of an object in this export: its page and its
// picture (same base, unique in the export).
Q_DECL_EXPORT QString pageFile(MVCExportHTML *html, const MVCModel *object);
Q_DECL_EXPORT QString pictureFile(MVCExportHTML *html, const MVCModel *object);
// Hands an object's picture to the sink: a file while exporting, an image
// of the report while printing. False when it could not be written.
Q_DECL_EXPORT bool putPicture(MVCExportHTML *html, const QString &relative, const QImage &image);
// A picture of a shape as it prints: its bounding rectangle (at most
// maxPixels pixels, scaled down beyond), white behind it. Null for a shape
// of no size.
Q_DECL_EXPORT QImage shapePicture(MVCModel *shape, qint64 maxPixels = qint64(4096) * 4096);

// A column's definition as the table page and the printed table show it:
// its dialect's (getSQLCreate(false)), else its name and type.
Q_DECL_EXPORT QString columnSql(PMColumn *column);

} // namespace pmhtml
