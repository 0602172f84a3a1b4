#pragma once

#include <QPixmap>
#include <QWidget>

class QTextBrowser;

// An about page: a picture beside a rich text. With `externalLinks` the
// text's links open in the desktop's default handler.
class PLWTabAbout : public QWidget
{
    Q_OBJECT

public:
    PLWTabAbout(QWidget *parent, const QPixmap &picture, const QString &text,
                bool externalLinks = true);
    ~PLWTabAbout() override;

    QTextBrowser *getTextBrowser() const { return m_text; }

private:
    QTextBrowser *m_text;
};
