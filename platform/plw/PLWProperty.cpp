/*
 * Holds a typed, named value. The int constructor maps any number outside
 * PropertyString..PropertyList to PropertyString, so 7 gives a string property.
 */
#include "PLWProperty.h"

PLWProperty::PLWProperty(PropertyType type, const QString &name) : m_type(type), m_name(name) {}

PLWProperty::PLWProperty(int type, const QString &name)
    : PLWProperty(type >= PropertyString && type <= PropertyList ? PropertyType(type)
                                                                  : PropertyString,
                  name)
{
}

PLWProperty::~PLWProperty() = default;
