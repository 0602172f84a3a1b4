#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

// One step of an object path: either a reference to a live object (with its
// class name and name) or a stored identifier (an OID in `index`). The object
// is held weakly: once it is deleted, getObject() answers null.
class PLWObjectPathItem
{
public:
    enum enumValueTypes {
        ValueNone = 0,
        ValueObject = 1, // the step carries the object itself
        ValueName = 2,   // the step names the object by class name and name
        ValueOID = 3     // the step carries the object's OID as its index
    };

    PLWObjectPathItem();
    PLWObjectPathItem(enumValueTypes type, QObject *object, const QString &className,
                      const QString &name, int index);
    PLWObjectPathItem(int type, QObject *object, const QString &className, const QString &name,
                      int index);

    enumValueTypes getValueType() const { return m_type; }
    QObject *getObject() const { return m_object.data(); }
    QString getClassName() const { return m_className; }
    QString getName() const { return m_name; }
    int getIndex() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // Same kind, same object (or both gone), same texts and index.
    bool operator==(const PLWObjectPathItem &other) const;
    bool operator!=(const PLWObjectPathItem &other) const { return !(*this == other); }

private:
    enumValueTypes m_type = ValueNone;
    QPointer<QObject> m_object;
    QString m_className;
    QString m_name;
    int m_index = -1;
};

// An object path: implicitly shared, passed by value.
using PLWObjectPathList = QList<PLWObjectPathItem>;

Q_DECLARE_METATYPE(PLWObjectPathItem)

// Registers the path types for queued signals (done once when the library loads).
void plwRegisterObjectPathTypes();
