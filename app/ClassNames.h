#ifndef CLASSNAMES_H
#define CLASSNAMES_H

#include <QByteArray>
#include <QMetaObject>
#include <QObject>

// The window tells editors and documents apart by their class names. A name
// is compared without its namespace, so a class of that name in another
// namespace counts as the same kind.
namespace classnames {

inline QByteArray plainName(const QMetaObject *meta)
{
    const QByteArray name(meta->className());
    const qsizetype colon = name.lastIndexOf("::");
    return colon < 0 ? name : name.mid(colon + 2);
}

// The object's own class is className.
inline bool is(const QObject *object, const char *className)
{
    return object && plainName(object->metaObject()) == className;
}

// The object's class is className or derives from it.
inline bool inherits(const QObject *object, const char *className)
{
    for (const QMetaObject *meta = object ? object->metaObject() : nullptr; meta; meta = meta->superClass())
        if (plainName(meta) == className)
            return true;
    return false;
}

// The object's class offers the method (a signature such as "getSQL()").
inline bool offers(const QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

} // namespace classnames

#endif
