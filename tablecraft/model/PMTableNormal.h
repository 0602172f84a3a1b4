#pragma once
// PMTableNormal: the ordinary table; every plug-in's table class derives
// from it. It adds the keys to the table element and links each key to the
// index of its name after a load.

#include "PMTableBase.h"

class Q_DECL_EXPORT PMTableNormal : public PMTableBase
{
    Q_OBJECT

public:
    PMTableNormal(const QPoint &point, PMModel *model, const char *name);
    ~PMTableNormal() override;

    using PMTableBase::doLoad;
    using PMTableBase::doSave;

    QPixmap getIcon() const override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    void doPreSave() override;
    void doPostLoad(bool pasted) override;
};
