#pragma once
// Checks that keep the framework's rules: connections by signature text that
// report a failure, and the class-name rule of saved elements.

#include <QObject>
#include <QString>

namespace docframe {

// QObject::connect by signature text (SIGNAL()/SLOT()); a connection that
// cannot be made is logged as an ERROR naming both ends. Every connection by
// text goes through here. A Qt::UniqueConnection that exists already counts
// as made.
bool connectChecked(const QObject *sender, const char *signal, const QObject *receiver, const char *method,
                    Qt::ConnectionType type = Qt::AutoConnection);

// The C++ class of object when it differs from its meta-object class (a
// subclass without Q_OBJECT, which would save and reload as its base);
// empty when they agree.
QString missingMetaObject(const QObject *object);

} // namespace docframe
