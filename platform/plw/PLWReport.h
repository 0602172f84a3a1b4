#pragma once
// PLWReport: a printed report laid out line by line on a printer. Begin()
// starts painting and calls the report header, End() calls the report
// footer and ends painting. PrintLine breaks pages by itself: the page
// footer, then the page header (which starts the next page). Subclasses fill
// the four hooks. Positions x and y are relative to the left and top
// margins; every length is in printer pixels.

#include <QHash>
#include <QImage>
#include <QFont>
#include <QString>

class QPainter;
class QPixmap;
class QPrinter;

class PLWReport
{
public:
    explicit PLWReport(QPrinter *printer);
    virtual ~PLWReport();

    // False (and nothing printed) when painting cannot start on the printer.
    virtual bool Begin();
    virtual void End();

    // Margins in millimetres; they take effect at Begin().
    void setMarginLeft(double mm) { marginLeftMm = mm; }
    void setMarginRight(double mm) { marginRightMm = mm; }
    void setMarginTop(double mm) { marginTopMm = mm; }
    void setMarginBottom(double mm) { marginBottomMm = mm; }

    // The font of the lines to come (the painter's while printing).
    void setFont(const QFont &font);
    QFont getFont() const { return font; }
    QPainter *getPainter() const { return painter; }
    QPrinter *getPrinter() const { return printer; }
    // Pages started so far (the first is 1).
    int getPageCount() const { return pageCount; }

    // Prints text at the current position. newLine: the next text starts on
    // the next line (else on this one, after the text). wrap: the text is
    // broken at its line breaks and to the width between the margins; else
    // it is one line as it is.
    virtual void PrintLine(const QString &text, bool newLine, bool wrap);
    // Renders rich text between the margins, on a new page unless the
    // current one is still empty, breaking pages between lines; images are
    // found among the report's images (setImage) by their src. The next
    // line starts below it. The two flags are taken for the shape of the
    // call and not read.
    virtual void printHTML(const QString &text, bool newLine, bool wrap);
    // A picture at the current position, scaled as 96 pixels an inch and
    // shrunk to the width between the margins; a new page first when it
    // does not fit below. The next line starts below it.
    virtual void drawPixmap(const QPixmap &pixmap);
    // An image that printHTML shows for an <img> whose src is name.
    void setImage(const QString &name, const QImage &image);
    void clearImages();

protected:
    // Hooks: the first page's content, the end of the report, the start and
    // end of every further page. The base's page header starts a new page.
    virtual void ReportHeader();
    virtual void ReportFooter();
    virtual void PageHeader();
    virtual void PageFooter();

    // A new printer page; the position goes to (0, 0).
    void newPage();
    // Device pixels per pixel of a picture or a rich text (96 an inch).
    double pictureScale() const;
    // Closes the page and starts the next through the hooks.
    void breakPage();

    QPainter *painter = nullptr;
    QPrinter *printer = nullptr;
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int marginLeft = 0;
    int marginRight = 0;
    int marginTop = 0;
    int marginBottom = 0;

private:
    // One line of text at the current position, breaking the page first
    // when it does not fit.
    void printOne(const QString &text, bool newLine);
    void updateMetrics();

    QFont font;
    double marginLeftMm = 15.0;
    double marginRightMm = 15.0;
    double marginTopMm = 20.0;
    double marginBottomMm = 20.0;
    int pageCount = 0;
    // Inside a page footer or header: no page breaks there.
    bool inHook = false;
    // The position below the page's header: nothing is printed on the page
    // yet while y is there.
    int pageTop = 0;
    QHash<QString, QImage> images;
};
