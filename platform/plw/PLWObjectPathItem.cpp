/*
 * Implements the path step's constructors and comparison. It also registers the step and list
 * types with the meta-type system when the library loads, so they can travel through queued
 * signals.
 */
#include "PLWObjectPathItem.h"

PLWObjectPathItem::PLWObjectPathItem() = default;

PLWObjectPathItem::PLWObjectPathItem(enumValueTypes type, QObject *object,
                                     const QString &className, const QString &name, int index)
    : m_type(type), m_object(object), m_className(className), m_name(name), m_index(index)
{
}

PLWObjectPathItem::PLWObjectPathItem(int type, QObject *object, const QString &className,
                                     const QString &name, int index)
    : PLWObjectPathItem(
          type >= ValueNone && type <= ValueOID ? enumValueTypes(type) : ValueNone, object,
          className, name, index)
{
}

bool PLWObjectPathItem::operator==(const PLWObjectPathItem &other) const
{
    // Objects are compared by their current pointers, so two steps whose objects were both deleted
    // compare equal on that field.
    return m_type == other.m_type && m_object.data() == other.m_object.data()
        && m_className == other.m_className && m_name == other.m_name
        && m_index == other.m_index;
}

void plwRegisterObjectPathTypes()
{
    qRegisterMetaType<PLWObjectPathItem>("PLWObjectPathItem");
    qRegisterMetaType<PLWObjectPathList>("PLWObjectPathList");
}

Q_CONSTRUCTOR_FUNCTION(plwRegisterObjectPathTypes)
