#pragma once

#include "HelpItems.h"

#include <QColor>
#include <QList>
#include <QTextBrowser>

class QUrl;

// Hands web addresses and picture files to the desktop's default handler.
// Tests install their own opener.
class HelpLinkOpener
{
public:
    virtual ~HelpLinkOpener() = default;
    virtual bool open(const QUrl &url);

    static HelpLinkOpener *instance();
    // Does not take ownership; null restores the desktop opener.
    static void setInstance(HelpLinkOpener *opener);
};

// The page view with its own history of contents records.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent = nullptr);
    ~HelpBrowser() override;

    HelpContentsItem *current() const { return currentRecord; }
    HelpContentsItem *homeItem() const { return homeRecord; }
    const QList<HelpContentsItem *> &backItems() const { return backList; }
    const QList<HelpContentsItem *> &forwardItems() const { return forwardList; }

    QString fontName() const { return fontFamily; }
    void setFontName(const QString &family);
    int fontSize() const;
    void setFontSize(int size);
    QString fontFixedName() const { return fixedFamily; }
    void setFontFixedName(const QString &family);
    QColor linkColor() const;
    void setLinkColor(const QColor &colour);
    bool linkUnderline() const { return underlineLinks; }

    // The largest page or picture that is loaded.
    static constexpr qint64 maxResourceSize = 32 * 1024 * 1024;

    // The name of the file last loaded, with its "#" fragment.
    QString sourceName() const { return loadedName; }

public slots:
    virtual void setLinkUnderline(bool on);
    virtual void setSource(const QString &name);
    void backward() override;
    void forward() override;
    void home() override;
    virtual void openItem(HelpContentsItem *record);
    virtual void openSource(const QString &name, HelpContentsItem *record);
    virtual void clearHistory();
    virtual void linkHighlighted(const QString &href);

signals:
    void sourceEmpty(bool empty);
    void backEnabled(bool on);
    void forwardEnabled(bool on);
    void upEnabled(bool on);
    void homeEnabled(bool on);
    void syncEnabled(bool on);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    // Pages and pictures come only from regular files of at most
    // maxResourceSize bytes; a refused page shows why, a refused picture
    // is a blank placeholder.
    QVariant loadResource(int type, const QUrl &name) override;

private:
    bool handleSpecialLink(const QString &name);
    void loadName(const QString &name);
    void applyStyleSheet();
    void reloadPage();

    QString fontFamily;
    bool goingBack = false;
    bool goingForward = false;
    QList<HelpContentsItem *> backList;
    QList<HelpContentsItem *> forwardList;
    HelpContentsItem *currentRecord = nullptr;
    HelpContentsItem *homeRecord = nullptr;

    QString fixedFamily;
    int preSize = -1;
    bool underlineLinks = true;
    QString loadedName;
};
