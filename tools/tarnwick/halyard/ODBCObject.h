#pragma once
// Base classes of the Halyard ODBC wrapper: the object tree, object lists,
// operations that record diagnostics, and the diagnostic record.

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>
#include <type_traits>

#include "ODBCConvert.h"

static_assert(std::is_same_v<SQLWCHAR, Utf16Unit>, "SQLWCHAR must be a 16-bit unit");

class ODBCObject;

class ODBCObjectList
{
public:
    explicit ODBCObjectList(bool owns = false) : owns(owns) {}
    virtual ~ODBCObjectList();
    ODBCObjectList(const ODBCObjectList &) = delete;
    ODBCObjectList &operator=(const ODBCObjectList &) = delete;

    void append(ODBCObject *object);
    void remove(ODBCObject *object);
    void clear();

    ODBCObject *getFirst() const { return first; }
    ODBCObject *getLast() const { return last; }
    bool isEmpty() const { return first == nullptr; }
    int count() const;

private:
    friend class ODBCObject;
    // Unlinks object without destroying it.
    void unlink(ODBCObject *object);

    bool owns;
    ODBCObject *first = nullptr;
    ODBCObject *last = nullptr;
};

class ODBCObject
{
public:
    explicit ODBCObject(ODBCObject *parent = nullptr);
    virtual ~ODBCObject();
    ODBCObject(const ODBCObject &) = delete;
    ODBCObject &operator=(const ODBCObject &) = delete;

    virtual const char *getClassName() const = 0;

    ODBCObject *getParent() const { return parent; }
    ODBCObjectList &getChildren() { return children; }
    ODBCObject *getNext() const { return next; }
    ODBCObject *getPrevious() const { return previous; }

protected:
    // Destroys all children; derived destructors call it while they still
    // exist as their own class.
    void destroyChildren();

    ODBCObject *parent;
    ODBCObjectList children;

private:
    friend class ODBCObjectList;
    ODBCObject *previous = nullptr;
    ODBCObject *next = nullptr;
    ODBCObjectList *list = nullptr; // the list this object is linked into
};

class ODBCMessage : public ODBCObject
{
public:
    enum Type { Info = 0, Error = 1 };

    ODBCMessage(int type, const char *state, const char *text, int nativeCode);
    ~ODBCMessage() override = default;

    const char *getClassName() const override { return "ODBCMessage"; }
    const char *getTypeName() const;
    int getType() const { return type; }
    const char *getState() const { return state; }
    const char *getText() const { return hasText ? text.c_str() : nullptr; }
    int getNativeCode() const { return nativeCode; }

private:
    int type;
    char state[6];
    std::string text;
    bool hasText;
    int nativeCode;
};

class ODBCOperation : public ODBCObject
{
public:
    explicit ODBCOperation(ODBCObject *parent = nullptr) : ODBCObject(parent), messages(true) {}
    ~ODBCOperation() override = default;

    virtual ODBCMessage *createMessage(int type, const char *state, const char *text, int nativeCode);
    virtual ODBCObjectList *getMessages() { return &messages; }
    virtual void doErrors(int type, SQLSMALLINT handleType, SQLHANDLE handle);

    // Appends one of the wrapper's own messages (no state, native code -1).
    void addMessage(int type, const char *text);

protected:
    ODBCObjectList messages;
};

inline bool odbcOk(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// Reads the diagnostics a return code calls for: informational records after
// SQL_SUCCESS_WITH_INFO, error records after any other code but SQL_SUCCESS.
template <class Operation>
void odbcDiagnose(Operation &operation, SQLRETURN rc)
{
    if (rc == SQL_SUCCESS_WITH_INFO)
        operation.doErrors(ODBCMessage::Info);
    else if (rc != SQL_SUCCESS)
        operation.doErrors(ODBCMessage::Error);
}

// Standard handling of a return code: the diagnostics are read with the type
// the code calls for; an unexpected code also adds invalidMessage (if given)
// and becomes SQL_ERROR.
template <class Operation>
SQLRETURN odbcStandard(Operation &operation, SQLRETURN rc, const char *invalidMessage = nullptr)
{
    odbcDiagnose(operation, rc);
    switch (rc) {
    case SQL_SUCCESS:
    case SQL_SUCCESS_WITH_INFO:
    case SQL_ERROR:
    case SQL_INVALID_HANDLE:
        return rc;
    default:
        if (invalidMessage)
            operation.addMessage(ODBCMessage::Error, invalidMessage);
        return SQL_ERROR;
    }
}
