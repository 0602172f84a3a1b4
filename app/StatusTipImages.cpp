/*
 * Keeps a process-wide table of pixmaps by key and draws rich status tips that use them.
 * StatusTipDocument serves image requests from that table before the default loading.
 * StatusTipLabel draws rich text through such a document, centred vertically, and leaves plain
 * text to QLabel.
 */
#include "StatusTipImages.h"

#include <QHash>
#include <QPainter>
#include <QUrl>

// A function-local static, built on first use, so it does not depend on static initialisation
// order.
static QHash<QString, QPixmap> &registry()
{
    static QHash<QString, QPixmap> images;
    return images;
}

void StatusTipImages::setPixmap(const QString &key, const QPixmap &pixmap)
{
    registry().insert(key, pixmap);
}

QPixmap StatusTipImages::pixmap(const QString &key)
{
    // An unknown key gives a null pixmap.
    return registry().value(key);
}

bool StatusTipImages::contains(const QString &key)
{
    return registry().contains(key);
}

QStringList StatusTipImages::keys()
{
    return registry().keys();
}

QVariant StatusTipDocument::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource) {
        // The whole URL string is the key, so src="arrow" looks up "arrow".
        const QString key = name.toString();
        if (StatusTipImages::contains(key))
            return StatusTipImages::pixmap(key);
    }
    return QTextDocument::loadResource(type, name);
}

StatusTipLabel::StatusTipLabel(QWidget *parent)
    : QLabel(parent)
{
    m_document.setDocumentMargin(0);
}

void StatusTipLabel::paintEvent(QPaintEvent *event)
{
    const QString tip = text();
    if (!Qt::mightBeRichText(tip)) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect area = contentsRect();
    m_document.setDefaultFont(font());
    m_document.setHtml(tip);
    // A width of -1 turns off wrapping, so the document takes its natural size.
    m_document.setTextWidth(-1);
    QPainter painter(this);
    painter.setClipRect(area);
    // Centres vertically: with an area 20 high and a document 14 high, the text starts 3 pixels
    // lower.
    const qreal top = area.top() + (area.height() - m_document.size().height()) / 2;
    painter.translate(area.left(), top);
    m_document.drawContents(&painter);
}
