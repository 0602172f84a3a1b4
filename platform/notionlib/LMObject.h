#pragma once
// LMObject: the second base of every logical object. It holds the notes
// (description and annotation) and the uses recorded by name and path that
// the model's post-load turns into use links. LMDataSpec is the data
// definition shared by attributes, data items and domains.

#include "MVCKeptElements.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

class DObject;
class LMModel;
class MVCModel;

class LMObject
{
public:
    virtual ~LMObject();

    virtual QString getDescription() const;
    virtual void setDescription(const QString &text);
    virtual QString getAnnotation() const;
    virtual void setAnnotation(const QString &text);

    // Records that the object uses the object of class className at path
    // (OIDs below the logical model, joined by ","); LMModel::doPostLoad
    // links them. name is carried along.
    void addPendingUse(const QString &className, const QString &name, const QString &path);
    bool hasPendingUses() const { return !pendingPaths.isEmpty(); }
    // Links self to every pending object found in model (of its class) and
    // forgets the pending uses; answers how many stayed unresolved.
    int resolvePendingUses(MVCModel *self, LMModel *model);

protected:
    // "Description"/"DescriptionSize", "Annotation"/"AnnotationSize".
    void writeNotes(QDomElement &element) const;
    void readNotes(const QDomElement &element);
    // One "Uses" child per used object (Path below model, Class, Name).
    static void writeUses(QDomDocument *doc, QDomElement &element, const MVCModel *self, const LMModel *model);
    // Reads a "Uses" child into the pending uses; false for another tag.
    bool readUse(const QDomElement &child);
    // A child that no class reads: kept to be written back in its place by
    // writeKept (after the object's own children), its tag noted with the
    // object's model, which names such tags once when the file is open.
    void keepUnread(const QDomElement &child, MVCModel *self);
    void writeKept(QDomDocument *doc, QDomElement &element) const { keptChildren.write(doc, element); }

    QString description;
    QString annotation;
    QStringList pendingClasses;
    QStringList pendingNames;
    QStringList pendingPaths;
    MVCKeptElements keptChildren;
};

// The data definition of an attribute, a data item or a domain.
struct LMDataSpec {
    QString dataType;
    QString length;
    QString precision1;
    QString precision2;
    QString scale;
    QString minimum;
    QString maximum;
    QString defaultValue;
    QString format;
    QString unit;
    QString serverCheck;
    QString clientCheck;
    QString serverCheckName;
    QString clientCheckName;
    bool forceUpperCase = false;
    bool forceLowerCase = false;
    bool restrictModify = false;
    QStringList values;

    void write(QDomDocument *doc, QDomElement &element) const;
    void read(const QDomElement &element);
};

namespace lmelement {
void writeText(QDomElement &element, const char *name, const QString &text);
void writeEncoded(QDomElement &element, const char *name, const QString &text);
void readEncoded(const QDomElement &element, const char *name, QString *text);
void writeFlag(QDomElement &element, const char *name, bool on);
bool readFlag(const QDomElement &element, const char *name);
// A fresh identifier of parent for a new object that has none.
void numberFromParent(MVCModel *object);
} // namespace lmelement

#include <QColor>
#include <QPixmap>
namespace lmelement {
// The cached 16x16 icon of a logical class: a framed square of colour with
// the letter on it.
QPixmap icon(const char *key, const QColor &colour, QChar letter);
// A new shape's pen and brush from the settings below
// "/Plinthwork/LM/Defaults/<kind>/" (pen "#0000ff", a solid brush of
// brushColour unless stored), set without marking the model modified.
void loadDefaultFormat(DObject *shape, const char *kind, const char *brushColour);
} // namespace lmelement
