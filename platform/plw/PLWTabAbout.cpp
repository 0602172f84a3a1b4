/*
 * Builds an about page with the picture on the left, kept at its own width and aligned top-centre,
 * and a frameless text browser beside it that takes all the spare width and shows the given HTML.
 */
#include "PLWTabAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>

PLWTabAbout::PLWTabAbout(QWidget *parent, const QPixmap &picture, const QString &text,
                         bool externalLinks)
    : QWidget(parent), m_text(new QTextBrowser(this))
{
    auto *layout = new QHBoxLayout(this);
    auto *image = new QLabel(this);
    image->setPixmap(picture);
    image->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(image, 0);
    m_text->setOpenExternalLinks(externalLinks);
    // With externalLinks false, clicking a link neither opens it outside nor navigates the browser
    // to it; the browser is left to emit anchorClicked for the caller.
    m_text->setOpenLinks(externalLinks);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setHtml(text);
    layout->addWidget(m_text, 1);
}

PLWTabAbout::~PLWTabAbout() = default;
