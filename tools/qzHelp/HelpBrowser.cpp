/*
 * A QTextBrowser for help pages that loads only local files, qrc and data resources, each read
 * within a size limit, and keeps its own back and forward history of contents records. Clicks
 * arrive through anchorClicked into setSource and openSource: handleSpecialLink first takes care
 * of pictures, web addresses, picture files and the empty name; otherwise loadName stores the name
 * and lets the base class load it through loadResource. openSource then updates the history lists
 * and home record and emits the enable signals. Font, fixed font, link colour and underline
 * settings rebuild the default style sheet and reload the page from loadedName without touching
 * the history.
 */
#include "HelpBrowser.h"
#include "BoundedRead.h"
#include "HelpContents.h"
#include "HelpMainWindow.h"
#include "HelpPaths.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScrollArea>
#include <QTextDocument>
#include <QUrl>

// Null means the desktop opener; the opener set here is not owned and must outlive its use.
static HelpLinkOpener *currentOpener = nullptr;

bool HelpLinkOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

HelpLinkOpener *HelpLinkOpener::instance()
{
    static HelpLinkOpener desktop;
    return currentOpener ? currentOpener : &desktop;
}

void HelpLinkOpener::setInstance(HelpLinkOpener *opener)
{
    currentOpener = opener;
}

// Only the first '#' splits: "a.html#sec" gives the local file a.html with fragment "sec".
static QUrl urlOfName(const QString &name)
{
    const qsizetype hash = name.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return QUrl::fromLocalFile(name);
    QUrl url = QUrl::fromLocalFile(name.left(hash));
    url.setFragment(name.mid(hash + 1));
    return url;
}

// The inverse of urlOfName for local files; other URLs come back as their full string.
static QString nameOfUrl(const QUrl &url)
{
    if (!url.isLocalFile())
        return url.toString();
    QString name = url.toLocalFile();
    if (url.hasFragment())
        name += QLatin1Char('#') + url.fragment();
    return name;
}

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    fontFamily = font().family();
    fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    // The browser must not navigate by itself: clicks go through anchorClicked to setSource so the
    // history here stays right.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Tracking delivers moves without a pressed button, so mouseMoveEvent can clear the status
    // text.
    setMouseTracking(true);
    applyStyleSheet();
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &url) { setSource(nameOfUrl(url)); });
    connect(this, qOverload<const QUrl &>(&QTextBrowser::highlighted), this,
            [this](const QUrl &url) { linkHighlighted(url.isEmpty() ? QString() : nameOfUrl(url)); });
}

HelpBrowser::~HelpBrowser()
{
    backList.clear();
    forwardList.clear();
}

void HelpBrowser::mouseMoveEvent(QMouseEvent *event)
{
    QTextBrowser::mouseMoveEvent(event);
    if (anchorAt(event->position().toPoint()).isEmpty() && HelpMainWindow::instance())
        HelpMainWindow::instance()->statusMessage(QString());
}

// What a refused resource shows. Never a null value: the document would
// then read the file itself.
static QVariant refusedResource(int type, const QString &path, const QString &why)
{
    switch (type) {
    case QTextDocument::HtmlResource:
        return QStringLiteral("<html><body><h2>Page not shown</h2><p>%1: %2.</p></body></html>")
            .arg(path.toHtmlEscaped(), why.toHtmlEscaped());
    case QTextDocument::ImageResource: {
        QImage placeholder(16, 16, QImage::Format_ARGB32);
        placeholder.fill(Qt::transparent);
        return placeholder;
    }
    default:
        // Built from an empty literal, this string is empty but not null, unlike QString().
        return QString(QLatin1String(""));
    }
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    QUrl url = name;
    // Relative names resolve against the current page: "img/a.png" on /help/x.html becomes
    // /help/img/a.png.
    if (url.isRelative())
        url = source().resolved(name);
    const QString scheme = url.scheme();
    // qrc and data resources go to the base class with the name as given.
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("data"))
        return QTextBrowser::loadResource(type, name);
    // Any other scheme, such as http, is refused; a URL with no scheme is taken as a plain path.
    if (!url.isLocalFile() && !scheme.isEmpty())
        return refusedResource(type, url.toString(), QStringLiteral("not a local file"));
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
    QByteArray data;
    QString why;
    // On success the raw bytes are returned for the document to decode; otherwise why holds the
    // reason.
    if (BoundedRead::read(path, &data, &why, maxResourceSize))
        return data;
    // A missing file gets a plain reason instead of whatever the read reported.
    if (!QFileInfo::exists(path))
        why = QStringLiteral("the file does not exist");
    return refusedResource(type, path, why);
}

void HelpBrowser::linkHighlighted(const QString &href)
{
    if (HelpMainWindow::instance())
        HelpMainWindow::instance()->statusMessage(href);
}

void HelpBrowser::setSource(const QString &name)
{
    // Without a record, openSource looks one up in the contents.
    openSource(name, nullptr);
}

void HelpBrowser::openItem(HelpContentsItem *record)
{
    // A null record clears the view through the empty-name path of handleSpecialLink.
    if (record)
        openSource(record->page, record);
    else
        setSource(QString());
}

void HelpBrowser::loadName(const QString &name)
{
    // Kept so reloadPage can load the same page again after a style change.
    loadedName = name;
    QTextBrowser::setSource(urlOfName(name));
}

void HelpBrowser::openSource(const QString &name, HelpContentsItem *record)
{
    // Special links are handled entirely there and never enter the history.
    if (handleSpecialLink(name))
        return;
    // The page is loaded even when it is the current file; only the history and signals are then
    // skipped. An empty current page never counts as the same file.
    loadName(name);

    const QString currentPage = currentRecord ? currentRecord->page : QString();
    if (isSameFile(currentPage, name) && !currentPage.isEmpty())
        return;

    HelpMainWindow *window = HelpMainWindow::instance();
    // Without a main window no record can be found, so history and signals stay as they were.
    if (!record) {
        if (window)
            record = window->helpContents()->recordForFile(name);
        else
            return;
    }
    if (record->title && window)
        window->updateCaption(*record->title);
    // The first record opened stays home until clearHistory.
    if (!homeRecord)
        homeRecord = record;
    // backward and forward set these flags so that moving through the history neither pushes onto
    // backList nor clears forwardList.
    if (!goingBack && !goingForward) {
        // The page being left is pushed only if it had a page name.
        if (!currentPage.trimmed().isEmpty() && currentRecord) {
            backList.append(currentRecord);
            emit backEnabled(true);
        }
        forwardList.clear();
        emit forwardEnabled(false);
    }
    currentRecord = record;

    emit sourceEmpty(document()->isEmpty());
    emit upEnabled(record->listItem && record->listItem->parent());
    emit homeEnabled(!isSameFile(currentRecord->page, homeRecord->page));
    emit syncEnabled(record->listItem != nullptr);
}

class HelpPictureDialog : public QDialog
{
public:
    // The picture is the background brush of a canvas of its exact size inside a scroll area; a
    // picture of 800x200 opens the dialog at 400x300 and scrolls.
    HelpPictureDialog(const QString &caption, const QPixmap &picture)
    {
        setObjectName(QStringLiteral("pictureDialog"));
        setModal(true);
        setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
        setWindowTitle(caption);
        auto *view = new QScrollArea(this);
        auto *canvas = new QWidget;
        canvas->setFixedSize(picture.size());
        canvas->setAutoFillBackground(true);
        QPalette pal = canvas->palette();
        pal.setBrush(QPalette::Window, QBrush(picture));
        canvas->setPalette(pal);
        view->setWidget(canvas);
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(view, 0, 0);
        if (picture.width() > 400 || picture.height() > 300)
            resize(400, 300);
    }
};

bool HelpBrowser::handleSpecialLink(const QString &name)
{
    const QString t = name.trimmed();
    // The emptiness check uses the untrimmed name, so a name of only spaces falls through and
    // returns false at the end.
    if (!name.isEmpty()) {
        QImage image;
        // Any existing file that reads as an image within the limit is shown here, whatever its
        // suffix; the picture branch below sees only names that did not.
        if (QFileInfo(t).isFile() && BoundedRead::readImage(t, &image, nullptr, maxResourceSize)) {
            HelpPictureDialog dialog(name, QPixmap::fromImage(image));
            // exec blocks until the modal dialog closes.
            dialog.exec();
            return true;
        }
    }
    static const char *const webSchemes[] = {"http://", "https://", "ftp://"};
    static const char *const pictureSuffixes[] = {".gif", ".bmp", ".png", ".jpg"};
    bool web = false;
    for (const char *scheme : webSchemes)
        web = web || t.startsWith(QLatin1String(scheme));
    bool picture = false;
    for (const char *suffix : pictureSuffixes)
        picture = picture || t.endsWith(QLatin1String(suffix));
    if (web || picture) {
        // Only web addresses and existing picture files go to the desktop.
        bool opened = false;
        if (web) {
            // A string that does not parse in strict mode is not opened and gets the message
            // below.
            const QUrl url(t, QUrl::StrictMode);
            opened = url.isValid() && HelpLinkOpener::instance()->open(url);
        } else {
            const QFileInfo file(t);
            opened = file.isFile() && HelpLinkOpener::instance()->open(QUrl::fromLocalFile(file.absoluteFilePath()));
        }
        if (!opened)
            QMessageBox::information(this, QStringLiteral("Load help file error"),
                                     QStringLiteral("On-line Help can display local file only."),
                                     QMessageBox::Ok);
        // Handled either way, so the name is never loaded as a page.
        return true;
    }
    if (!name.isEmpty())
        return false;
    // loadedName is cleared too, so reloadPage does nothing until the next page.
    clear();
    loadedName.clear();
    emit sourceEmpty(true);
    return true;
}

void HelpBrowser::backward()
{
    if (backList.isEmpty())
        return;
    // The page being left moves to the forward list before the previous one opens.
    if (currentRecord)
        forwardList.append(currentRecord);
    // The record leaves backList only after openItem, which skips history changes while goingBack
    // is set.
    HelpContentsItem *record = backList.last();
    goingBack = true;
    openItem(record);
    goingBack = false;
    backList.removeLast();
    emit backEnabled(!backList.isEmpty());
    emit forwardEnabled(!forwardList.isEmpty());
}

void HelpBrowser::forward()
{
    if (forwardList.isEmpty())
        return;
    if (currentRecord)
        backList.append(currentRecord);
    HelpContentsItem *record = forwardList.last();
    goingForward = true;
    openItem(record);
    goingForward = false;
    forwardList.removeLast();
    emit forwardEnabled(!forwardList.isEmpty());
    emit backEnabled(!backList.isEmpty());
}

void HelpBrowser::home()
{
    if (!homeRecord || homeRecord->page.trimmed().isEmpty())
        return;
    // With no current record, openSource neither treats home as the same file nor pushes anything
    // onto backList.
    currentRecord = nullptr;
    forwardList.clear();
    emit forwardEnabled(false);
    openItem(homeRecord);
}

void HelpBrowser::clearHistory()
{
    currentRecord = nullptr;
    homeRecord = nullptr;
    backList.clear();
    forwardList.clear();
    emit backEnabled(false);
    emit forwardEnabled(false);
    emit homeEnabled(false);
    emit syncEnabled(false);
}

void HelpBrowser::setFontName(const QString &family)
{
    fontFamily = family;
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

int HelpBrowser::fontSize() const
{
    const QFont f = font();
    // A font set in pixels has pointSize -1, so the pixel size is returned.
    return f.pointSize() > 0 ? f.pointSize() : f.pixelSize();
}

void HelpBrowser::setFontSize(int size)
{
    if (size <= 0)
        return;
    QFont f = font();
    if (f.pointSize() > 0)
        f.setPointSize(size);
    else
        f.setPixelSize(size);
    setFont(f);
    // preSize is the size written for pre and code in the style sheet; restyling and reloading
    // happen only when it changes.
    if (preSize != size) {
        preSize = size;
        applyStyleSheet();
        reloadPage();
    }
}

void HelpBrowser::setFontFixedName(const QString &family)
{
    if (family == fixedFamily)
        return;
    fixedFamily = family;
    applyStyleSheet();
    reloadPage();
}

QColor HelpBrowser::linkColor() const
{
    return palette().color(QPalette::Active, QPalette::Link);
}

void HelpBrowser::setLinkColor(const QColor &colour)
{
    // Compared before the palette changes; all three colour groups get the colour, so links look
    // the same whether the window is active or not.
    const bool changed = colour != linkColor();
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Disabled, QPalette::Active, QPalette::Inactive})
        pal.setBrush(group, QPalette::Link, QBrush(colour, Qt::SolidPattern));
    setPalette(pal);
    if (changed) {
        applyStyleSheet();
        reloadPage();
    }
}

void HelpBrowser::setLinkUnderline(bool on)
{
    if (on == underlineLinks)
        return;
    underlineLinks = on;
    applyStyleSheet();
    reloadPage();
}

static QString cssString(const QString &text)
{
    QString quoted = text;
    // Backslashes are doubled before quotes are escaped, so the added backslashes stay single:
    // it's becomes 'it\'s'.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

void HelpBrowser::applyStyleSheet()
{
    // With the fixed family Courier and preSize 12 this gives "pre, code { font-family: 'Courier';
    // font-size: 12pt; }".
    QString css = QStringLiteral("pre, code { font-family: %1;").arg(cssString(fixedFamily));
    if (preSize > 0)
        css += QStringLiteral(" font-size: %1pt;").arg(preSize);
    css += QStringLiteral(" }\na { color: %1; text-decoration: %2; }\n")
               .arg(linkColor().name(), underlineLinks ? QStringLiteral("underline") : QStringLiteral("none"));
    // A default style sheet affects only content set afterwards, which is why the setters reload
    // the page.
    document()->setDefaultStyleSheet(css);
}

void HelpBrowser::reloadPage()
{
    const QString name = loadedName;
    if (name.isEmpty())
        return;
    // loadName is used rather than openSource, so the history and home record stay as they are.
    clear();
    loadName(name);
}
