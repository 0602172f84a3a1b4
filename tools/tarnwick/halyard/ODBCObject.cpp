/*
 * Implements the intrusive doubly linked lists that tie ODBC objects into a tree and hold
 * diagnostic messages. Each object records the list it is in, so joining another list, or being
 * destroyed, unlinks it first. An owning list deletes what it removes, while child lists leave
 * deletion to destroyChildren. ODBCOperation turns driver diagnostics from SQLGetDiagRecW into
 * UTF-8 ODBCMessage records.
 */
#include "ODBCObject.h"

#include <cstdio>
#include <cstring>

ODBCObjectList::~ODBCObjectList()
{
    clear();
}

// An object sits in at most one list, so it is taken out of its current one before being linked at
// the end. A null object is ignored.
void ODBCObjectList::append(ODBCObject *object)
{
    if (!object)
        return;
    if (object->list)
        object->list->unlink(object);
    object->list = this;
    object->previous = last;
    object->next = nullptr;
    if (last)
        last->next = object;
    else
        first = object;
    last = object;
}

void ODBCObjectList::unlink(ODBCObject *object)
{
    if (object->previous)
        object->previous->next = object->next;
    else
        first = object->next;
    if (object->next)
        object->next->previous = object->previous;
    else
        last = object->previous;
    object->previous = object->next = nullptr;
    object->list = nullptr;
}

// Ignores objects linked into another list, and deletes only when this list owns its members.
void ODBCObjectList::remove(ODBCObject *object)
{
    if (!object || object->list != this)
        return;
    unlink(object);
    if (owns)
        delete object;
}

// For a non-owning list this only unlinks.
void ODBCObjectList::clear()
{
    while (first)
        remove(first);
}

int ODBCObjectList::count() const
{
    int n = 0;
    for (ODBCObject *o = first; o; o = o->getNext())
        ++n;
    return n;
}

// Registers with the parent's child list during construction; that list does not own its children.
ODBCObject::ODBCObject(ODBCObject *parent) : parent(parent)
{
    if (parent)
        parent->children.append(this);
}

ODBCObject::~ODBCObject()
{
    destroyChildren();
    if (list)
        list->unlink(this);
}

void ODBCObject::destroyChildren()
{
    // Loops until the list is empty, since each deletion shortens it.
    while (ODBCObject *child = children.getFirst())
        delete child; // the child unlinks itself
}

ODBCMessage::ODBCMessage(int type, const char *state, const char *text, int nativeCode)
    : ODBCObject(nullptr), type(type), hasText(text != nullptr), nativeCode(nativeCode)
{
    if (state) {
        // Keeps at most five characters of the SQLSTATE; a null state becomes five spaces.
        std::strncpy(this->state, state, 5);
        this->state[5] = 0;
    } else {
        std::memcpy(this->state, "     ", 6);
    }
    if (text) {
        // Only the first byte is checked. A leading byte in 0x80–0xBF cannot start UTF-8 and
        // triggers a printed warning, but the text is still kept.
        const unsigned char first = static_cast<unsigned char>(text[0]);
        if (first >= 0x80 && first <= 0xBF)
            std::printf("ODBCMessage::ODBCMessage input message string is not UTF8\n");
        this->text = text;
    }
}

const char *ODBCMessage::getTypeName() const
{
    switch (type) {
    case Info: return "INFO";
    case Error: return "ERROR";
    default: return "UNKNOWN";
    }
}

ODBCMessage *ODBCOperation::createMessage(int type, const char *state, const char *text, int nativeCode)
{
    return new ODBCMessage(type, state, text, nativeCode);
}

void ODBCOperation::addMessage(int type, const char *text)
{
    messages.append(createMessage(type, nullptr, text, -1));
}

void ODBCOperation::doErrors(int type, SQLSMALLINT handleType, SQLHANDLE handle)
{
    static const char *const prefix = "[Halyard] doErrors(): Failed to get error information from driver or data source.";
    // Record numbers start at 1 and increase until SQLGetDiagRecW returns SQL_NO_DATA or fails.
    for (SQLSMALLINT record = 1; record < 32767; ++record) {
        SQLWCHAR state[6] = {0};
        SQLWCHAR text[514] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, text,
                                            static_cast<SQLSMALLINT>(sizeof text / sizeof text[0]), &length);
        if (rc == SQL_SUCCESS) {
            // The length is in characters and is clamped to 513 units, the buffer less its
            // terminator; the state is always taken as five units.
            std::size_t units = length < 0 ? 0 : static_cast<std::size_t>(length);
            if (units > 513)
                units = 513;
            const std::string utf8Text = toUtf8String(text, units);
            const std::string utf8State = toUtf8String(state, 5);
            messages.append(createMessage(type, utf8State.c_str(), utf8Text.c_str(), native));
        } else if (rc == SQL_SUCCESS_WITH_INFO) {
            messages.append(createMessage(ODBCMessage::Error, nullptr,
                                          (std::string(prefix) + " Buffer to small.").c_str(), -1));
        } else if (rc == SQL_NO_DATA) {
            return;
        } else {
            std::string why = prefix;
            if (rc == SQL_INVALID_HANDLE)
                why += " Invalid handle.";
            else if (rc != SQL_ERROR)
                why += " Unknown return code from SQLGetDiagRec().";
            addMessage(ODBCMessage::Error, why.c_str());
            return;
        }
    }
}
