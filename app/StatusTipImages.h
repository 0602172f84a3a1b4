#ifndef STATUSTIPIMAGES_H
#define STATUSTIPIMAGES_H

#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QTextDocument>

// Process-wide images of rich status tips: a tip writes <img src="KEY"/> and
// the key is looked up here. Registering a key again replaces its image.
class StatusTipImages
{
public:
    static void setPixmap(const QString &key, const QPixmap &pixmap);
    static QPixmap pixmap(const QString &key);
    static bool contains(const QString &key);
    static QStringList keys();
};

// A text document whose images come from the status-tip registry first.
class StatusTipDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit StatusTipDocument(QObject *parent = nullptr) : QTextDocument(parent) {}

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// A label that draws rich text with the registry's images.
class StatusTipLabel : public QLabel
{
    Q_OBJECT
public:
    explicit StatusTipLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StatusTipDocument m_document;
};

#endif
