/*
 * Makes signal-slot connections from SIGNAL()/SLOT() text, and logs an error naming both classes
 * and both signatures whenever a connection cannot be made. Finds the C++ class of an object by
 * run-time type information and reports it when it differs from the class name of its meta-object.
 * Two local helpers format the log line: they print "(null)" for a missing object or text and drop
 * the leading code digit of a signature.
 */
#include "DFChecks.h"

#include "DFLog.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace docframe {

namespace {
// SIGNAL() and SLOT() texts start with a code digit.
QLatin1String signature(const char *text)
{
    if (!text)
        return QLatin1String("(null)");
    // Example: SIGNAL(clicked()) gives "2clicked()", which is printed as "clicked()".
    return QLatin1String(*text >= '0' && *text <= '9' ? text + 1 : text);
}

QLatin1String classOf(const QObject *object)
{
    return object ? QLatin1String(object->metaObject()->className()) : QLatin1String("(null)");
}
} // namespace

bool connectChecked(const QObject *sender, const char *signal, const QObject *receiver, const char *method,
                    Qt::ConnectionType type)
{
    // A null argument on either side skips connect and goes straight to the error log.
    if (sender && receiver && signal && method) {
        // A unique connection that already exists makes connect return false. It is then
        // disconnected and made again, so only that second connect decides the result.
        if (QObject::connect(sender, signal, receiver, method, type))
            return true;
        // A unique connection made before is no failure.
        if ((type & Qt::UniqueConnection) && QObject::disconnect(sender, signal, receiver, method))
            return bool(QObject::connect(sender, signal, receiver, method, type));
    }
    logError(QStringLiteral("Unable to connect %1::%2 to %3::%4")
                 .arg(classOf(sender), signature(signal), classOf(receiver), signature(method)));
    return false;
}

QString missingMetaObject(const QObject *object)
{
    if (!object)
        return QString();
    // typeid of the dereferenced object gives its dynamic type. If demangling fails, the mangled
    // name is used, and freeing a null result does nothing.
    const char *mangled = typeid(*object).name();
    int status = 0;
    char *plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
    std::free(plain);
    // moc names a class in an unnamed namespace without that namespace.
    name.remove(QStringLiteral("(anonymous namespace)::"));
    // When the names agree, the class has its own meta-object and the result is empty.
    if (name == QLatin1String(object->metaObject()->className()))
        return QString();
    return name;
}

} // namespace docframe
