/*
 * Base undoable command whose redo and undo do nothing until overridden; the description and merge
 * flag are plain stored values.
 */
#include "QtCommand.h"

QtCommand::QtCommand(const QString &description, bool canMerge)
    : QObject(nullptr), m_description(description), m_canMerge(canMerge)
{
}

QtCommand::~QtCommand() = default;

void QtCommand::redo() {}

void QtCommand::undo() {}

// Refuses every merge unless a subclass overrides it.
bool QtCommand::mergeMeWith(QtCommand *)
{
    return false;
}

QString QtCommand::description() const
{
    return m_description;
}

void QtCommand::setDescription(const QString &description)
{
    m_description = description;
}

bool QtCommand::canMerge() const
{
    return m_canMerge;
}

void QtCommand::setCanMerge(bool canMerge)
{
    m_canMerge = canMerge;
}
