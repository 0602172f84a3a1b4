#pragma once
// DTitle: the title block, a box whose template (the comment) holds macros
// replaced with facts of the diagram each time it is painted.

#include "DRectangle.h"

class DTitle : public DRectangle
{
    Q_OBJECT

public:
    DTitle(const QPoint &point, DDiagram *diagram, const char *name);
    ~DTitle() override;

    using DRectangle::doLoad;
    using DRectangle::doSave;

    QPixmap getIcon() const override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    void doPaint(QPainter *painter) override;
    using DRectangle::doPaint;
    QString getProperties(QDomDocument *doc) override;
    // The box's entries, then "Xround" and "Yround".
    void slotApplyProperties(QString xml) override;

    virtual int getRoundX();
    virtual int getRoundY();
    // A change marks the diagram modified and repaints it.
    virtual void setRound(int x, int y);
    // DPropTitle.
    QWidget *getPropertiesWidget(QWidget *parent) override;

    // The template with its macros replaced, as painted now.
    QString getExpandedText(const QDateTime &now) const;

    // The default template of new title blocks.
    static QString defaultTemplate();

private:
    int roundX = 0;
    int roundY = 0;
};
