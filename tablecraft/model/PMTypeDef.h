#pragma once
// PMTypeDef: the type definition that a column and a domain share, and
// that every dialect's column line and domain text reads: a data type with
// its arguments (length, two precisions, scale, array size) and the text
// they make under the model's grammar, value limits, default, format and
// unit, case and modification rules, the allowed values and the named
// server and client checks. Its attributes and value list are the same part
// of both elements. The owner knows the grammar: it recomputes the type with
// arguments (a column also reads arguments written into the type text and
// falls back on a domain).

#include <QString>
#include <QStringList>

class PMModel;
class QDomDocument;
class QDomElement;

class Q_DECL_EXPORT PMTypeDef
{
public:
    PMTypeDef();
    virtual ~PMTypeDef();
    PMTypeDef(const PMTypeDef &) = delete;
    PMTypeDef &operator=(const PMTypeDef &) = delete;

    // Stores the type, then recomputes the type with arguments. The other
    // setters only store: arguments are set before the type.
    virtual void setDataType(const QString &type);
    virtual void setLength(const QString &text);
    virtual void setPrecision1(const QString &text);
    virtual void setPrecision2(const QString &text);
    virtual void setScale(const QString &text);
    virtual void setVector(const QString &text);
    virtual void setMinimum(const QString &text);
    virtual void setMaximum(const QString &text);
    virtual void setDefault(const QString &text);
    virtual void setFormat(const QString &text);
    virtual void setUnit(const QString &text);
    virtual void setForceUpperCase(bool on);
    virtual void setForceLowerCase(bool on);
    virtual void setRestrictModify(bool on);
    virtual void setValues(const QStringList &values);
    virtual void setServerCheck(const QString &text);
    virtual void setClientCheck(const QString &text);
    virtual void setServerCheckName(const QString &text);
    virtual void setClientCheckName(const QString &text);
    // Recomputes the type with arguments from the owner's grammar.
    virtual void setDataTypeWithArgs() = 0;

    virtual QString getDataType();
    virtual QString getDataTypeWithArgs();
    virtual QString getLength();
    virtual QString getPrecision1();
    virtual QString getPrecision2();
    virtual QString getScale();
    virtual QString getVector();
    virtual QString getMinimum();
    virtual QString getMaximum();
    virtual QString getDefault();
    virtual QString getFormat();
    virtual QString getUnit();
    virtual bool getForceUpperCase();
    virtual bool getForceLowerCase();
    virtual bool getRestrictModify();
    virtual QStringList getValues();
    virtual QString getServerCheck();
    virtual QString getClientCheck();
    virtual QString getServerCheckName();
    virtual QString getClientCheckName();

    // Whether both have the same data type and length, precisions and scale
    // (exact texts).
    bool sameTypeAndArguments(const PMTypeDef &other) const;
    // Carries a rename into both checks (whole words, any letter case).
    void renameInChecks(const QString &from, const QString &to);

    // Writes the definition's attributes (each only when set, through
    // the getters) and its "ValueList" child onto the owner's element; the
    // owner writes its "Uses" children after it.
    void saveTypeDef(QDomDocument *doc, QDomElement &element);
    // Reads the attributes back: a text only when not empty and through its
    // setter, the data type as stored (the owner's post-load computes the
    // type with arguments), the flags as integers, the checks decoded. The
    // "ValueList" child is read by the owner's walk of its children, with
    // doLoadValueList.
    void loadTypeDef(const QDomElement &element);

    // The arguments written into a type text: "VARCHAR(20)" (base VARCHAR,
    // arguments "20"), "NUMERIC(10,2)", "VARCHAR(20)[5]" (arguments "20",
    // which go to the length when the grammar lacks the base, array "5"),
    // "INTEGER[3]". Text after the closing parenthesis stays in the base.
    struct WrittenArgs {
        bool found = false; // the text holds "(" or "["
        QString base;
        QString arguments;
        bool toLength = false; // "(" before "[": a lone argument is a length
        bool hasArray = false;
        QString array;
    };
    static WrittenArgs readWrittenArgs(const QString &text);

protected:
    // The type with arguments from the grammar only: the type's syntax with
    // its placeholders filled; empty when grammar is null or lacks the type.
    void computeWithArgs(PMModel *grammar);
    // For a type text that grammar lacks: when it holds written arguments,
    // the base becomes the data type, the array text the array size, and the
    // numbers go to the placeholders of the first group of the base's syntax
    // (without such a type a lone argument goes to the length or the first
    // precision and the type with arguments stays empty); answers whether
    // the text held any.
    bool takeWrittenArgs(PMModel *grammar);
    // Appends the values of one "ValueList" element to the allowed values.
    virtual bool doLoadValueList(QDomElement *valueList);

    QString dataType;
    QString dataTypeWithArgs;
    QString length;
    QString precision1;
    QString precision2;
    QString scale;
    QString vector;
    QString minimum;
    QString maximum;
    QString defaultValue;
    QString format;
    QString unit;
    bool forceUpperCase = false;
    bool forceLowerCase = false;
    bool restrictModify = false;
    QStringList values;
    QString serverCheck;
    QString clientCheck;
    QString serverCheckName;
    QString clientCheckName;
};

// The check text with every whole-word occurrence of from (any letter
// case) replaced by to; a letter or digit next to it makes it part of a
// longer word, "_" does not.
Q_DECL_EXPORT QString pmRenameInText(const QString &text, const QString &from, const QString &to);
