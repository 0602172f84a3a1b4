#include "FBCatalog.h"

#include <QRegularExpression>

#include <cstring>
#include <iterator>

namespace {

// Name lists: the user's objects only (system ones have RDB$SYSTEM_FLAG
// set). The system tables pad their CHAR columns,
// which the readers simplify.
const PMCatalogStatement fbStatements[] = {
    {"tableNames",
     "SELECT        RDB$OWNER_NAME, RDB$RELATION_NAME FROM        RDB$RELATIONS WHERE        RDB$VIEW_BLR IS NULL "
     "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY        1,2 ",
     "schema=0 name=1"},
    {"viewNames",
     "SELECT        RDB$OWNER_NAME, RDB$RELATION_NAME FROM        RDB$RELATIONS WHERE        RDB$VIEW_BLR IS NOT "
     "NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY        1,2 ",
     "schema=0 name=1"},
    {"procedureNames",
     "SELECT        RDB$OWNER_NAME, RDB$PROCEDURE_NAME FROM        RDB$PROCEDURES WHERE"
     " COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY        1,2 ",
     "schema=0 name=1"},
    {"functionNames",
     "SELECT        rdb$function_name FROM        rdb$functions f WHERE        f.rdb$system_flag=0 ORDER BY        "
     "1 ",
     "name=0"},
    {"sequenceNames",
     "SELECT        RDB$GENERATOR_NAME FROM        RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY"
     "        1 ",
     "name=0"},
    {"triggerNames",
     "SELECT        r.rdb$owner_name,        t.rdb$trigger_name FROM        rdb$triggers  t,        rdb$relations r "
     "WHERE        r.rdb$relation_name=t.rdb$relation_name  AND        t.rdb$system_flag=0 ORDER BY        1,2 ",
     "schema=0 name=1"},
    {"domainNames",
     "SELECT        RDB$FIELD_NAME FROM        RDB$FIELDS WHERE        NOT (RDB$FIELD_NAME LIKE 'RDB$%') AND        "
     "RDB$SYSTEM_FLAG = 0 ORDER BY        1 ",
     "name=0"},

    // The database's character set: columns in it name none of their own.
    {"databaseCharacterSet", "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE", "name=0"},

    // A domain: the type as numbers (mapped by typeName), the length in
    // characters, default and check sources, collation and character set.
    {"domain",
     "SELECT f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$CHARACTER_LENGTH,"
     " f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE, f.RDB$SEGMENT_LENGTH, f.RDB$NULL_FLAG, f.RDB$DEFAULT_SOURCE,"
     " f.RDB$VALIDATION_SOURCE, f.RDB$DIMENSIONS, f.RDB$DESCRIPTION, cs.RDB$CHARACTER_SET_NAME,"
     " co.RDB$COLLATION_NAME, f.RDB$COLLATION_ID"
     " FROM RDB$FIELDS f"
     " LEFT JOIN RDB$CHARACTER_SETS cs ON cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID"
     " LEFT JOIN RDB$COLLATIONS co ON co.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID"
     " AND co.RDB$COLLATION_ID = f.RDB$COLLATION_ID"
     " WHERE f.RDB$FIELD_NAME = ?",
     "type=0 default=8 definition=9 comment=11"},
    // Array bounds of a field, dimension by dimension.
    {"dimensions",
     "SELECT RDB$DIMENSION, RDB$LOWER_BOUND, RDB$UPPER_BOUND FROM RDB$FIELD_DIMENSIONS WHERE RDB$FIELD_NAME = ?"
     " ORDER BY RDB$DIMENSION",
     "sequence=0"},

    {"tableComment",
     "SELECT        rdb$description FROM        rdb$relations WHERE        rdb$owner_name    = ? AND        "
     "rdb$relation_name = ? ",
     "comment=0"},
    // A table's columns in table order: own type or domain (a field source
    // not named RDB$...), the column's own NOT NULL, default and collation.
    {"columns",
     "SELECT rf.RDB$FIELD_NAME, rf.RDB$FIELD_SOURCE, f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH,"
     " f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE, f.RDB$SEGMENT_LENGTH, rf.RDB$NULL_FLAG,"
     " rf.RDB$DEFAULT_SOURCE, f.RDB$COMPUTED_SOURCE, f.RDB$DIMENSIONS, rf.RDB$DESCRIPTION,"
     " cs.RDB$CHARACTER_SET_NAME, co.RDB$COLLATION_NAME, COALESCE(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID)"
     " FROM RDB$RELATION_FIELDS rf"
     " JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
     " LEFT JOIN RDB$CHARACTER_SETS cs ON cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID"
     " LEFT JOIN RDB$COLLATIONS co ON co.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID"
     " AND co.RDB$COLLATION_ID = COALESCE(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID)"
     " WHERE rf.RDB$RELATION_NAME = ? ORDER BY rf.RDB$FIELD_POSITION",
     "name=0 type=2 mandatory=9 default=10 comment=13"},
    // The indexes behind foreign keys: the keys make their own.
    {"foreignKeyIndexes",
     "SELECT RDB$INDEX_NAME FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = ?"
     " AND RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'",
     "index=0"},
    // Checks: the source of each one's insert trigger (type 1; its update
    // twin holds the same), and the first column of the table it names.
    {"checks",
     "SELECT r.RDB$CONSTRAINT_NAME,"
     " (SELECT FIRST 1 rf.RDB$FIELD_NAME FROM RDB$DEPENDENCIES d"
     "  JOIN RDB$RELATION_FIELDS rf ON rf.RDB$RELATION_NAME = d.RDB$DEPENDED_ON_NAME"
     "  AND rf.RDB$FIELD_NAME = d.RDB$FIELD_NAME"
     "  WHERE d.RDB$DEPENDENT_NAME = t.RDB$TRIGGER_NAME AND d.RDB$DEPENDED_ON_NAME = r.RDB$RELATION_NAME"
     "  ORDER BY rf.RDB$FIELD_POSITION),"
     " t.RDB$TRIGGER_SOURCE"
     " FROM RDB$RELATION_CONSTRAINTS r"
     " JOIN RDB$CHECK_CONSTRAINTS c ON c.RDB$CONSTRAINT_NAME = r.RDB$CONSTRAINT_NAME"
     " JOIN RDB$TRIGGERS t ON t.RDB$TRIGGER_NAME = c.RDB$TRIGGER_NAME"
     " WHERE r.RDB$CONSTRAINT_TYPE = 'CHECK' AND t.RDB$TRIGGER_TYPE = 1 AND r.RDB$RELATION_NAME = :table_name"
     " ORDER BY r.RDB$CONSTRAINT_NAME",
     "name=0 column=1 definition=2"},
    // The actions of a foreign key.
    {"referenceActions",
     "SELECT RDB$UPDATE_RULE, RDB$DELETE_RULE FROM RDB$REF_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = ?",
     "onUpdate=0 onDelete=1"},

    {"generator", "SELECT        RDB$DESCRIPTION FROM        RDB$GENERATORS WHERE        RDB$GENERATOR_NAME = ? ",
     "comment=0"},
    {"view",
     "SELECT        rdb$view_source , rdb$description FROM        RDB$RELATIONS WHERE       RDB$VIEW_BLR IS NOT NULL "
     " AND       rdb$owner_name=:owner     AND       rdb$relation_name=:view_name ",
     "definition=0 comment=1"},
    {"procedure",
     "SELECT        rdb$procedure_source , rdb$description FROM        RDB$PROCEDURES WHERE        "
     "rdb$owner_name=:owner           AND        rdb$procedure_name=:proc_name ",
     "definition=0 comment=1"},
    // Parameters in their order, inputs (type 0) first, with their SQL
    // types (or domains, field sources not named RDB$...).
    {"procedureParameters",
     "SELECT p.RDB$PARAMETER_NAME, p.RDB$PARAMETER_TYPE, p.RDB$FIELD_SOURCE, f.RDB$FIELD_TYPE,"
     " f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION,"
     " f.RDB$FIELD_SCALE, f.RDB$SEGMENT_LENGTH, p.RDB$NULL_FLAG, p.RDB$DEFAULT_SOURCE, p.RDB$PARAMETER_MECHANISM"
     " FROM RDB$PROCEDURE_PARAMETERS p JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE"
     " WHERE p.RDB$PROCEDURE_NAME = :proc_name"
     " ORDER BY p.RDB$PARAMETER_TYPE, p.RDB$PARAMETER_NUMBER",
     "name=0 type=3 mandatory=10 default=11"},
    {"trigger",
     "SELECT        t.rdb$relation_name,        t.rdb$trigger_type,        t.rdb$trigger_sequence,        "
     "t.rdb$trigger_source,        t.rdb$trigger_inactive,        t.rdb$description FROM        rdb$triggers t,  "
     "      rdb$relations r WHERE        r.rdb$relation_name=t.rdb$relation_name  AND         "
     "t.RDB$SYSTEM_FLAG=0                      AND         r.rdb$owner_name=?                       AND         "
     "t.rdb$trigger_name=? ",
     "parentTable=0 type=1 sequence=2 definition=3 comment=5"},
    // An external function: its routine and each argument (position 0:
    // the value returned) with its SQL type and how it is passed.
    {"function",
     "SELECT fu.RDB$DESCRIPTION, fu.RDB$MODULE_NAME, fu.RDB$ENTRYPOINT, fu.RDB$RETURN_ARGUMENT,"
     " a.RDB$ARGUMENT_POSITION, a.RDB$MECHANISM, a.RDB$FIELD_TYPE, a.RDB$FIELD_SUB_TYPE, a.RDB$FIELD_PRECISION,"
     " a.RDB$FIELD_SCALE, a.RDB$FIELD_LENGTH, a.RDB$CHARACTER_LENGTH"
     " FROM RDB$FUNCTIONS fu LEFT JOIN RDB$FUNCTION_ARGUMENTS a ON a.RDB$FUNCTION_NAME = fu.RDB$FUNCTION_NAME"
     " WHERE fu.RDB$SYSTEM_FLAG = 0 AND fu.RDB$FUNCTION_NAME = ?"
     " ORDER BY a.RDB$ARGUMENT_POSITION",
     "comment=0 sequence=4 type=6"},
};

} // namespace

namespace fbcatalog {

const PMCatalogStatement *statement(const char *key) { return PMCatalogQuery::find(fbStatements, key); }

const PMCatalogStatement *statements(std::size_t *count)
{
    *count = std::size(fbStatements);
    return fbStatements;
}

QString typeName(int fieldType, int subType, int precision)
{
    // Exact numbers keep their declared kind in the sub-type (1 NUMERIC,
    // 2 DECIMAL); a scaled one without it is NUMERIC.
    const auto exact = [&](const char *plain) -> QString {
        if (subType == 1)
            return QStringLiteral("NUMERIC");
        if (subType == 2)
            return QStringLiteral("DECIMAL");
        return precision > 0 ? QStringLiteral("NUMERIC") : QLatin1String(plain);
    };
    switch (fieldType) {
    case 7: return exact("SMALLINT");
    case 8: return exact("INTEGER");
    case 10: return QStringLiteral("FLOAT");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 14: return QStringLiteral("CHAR");
    case 16: return exact("INT64");
    case 23: return QStringLiteral("BOOLEAN");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 35: return QStringLiteral("TIMESTAMP");
    case 37: return QStringLiteral("VARCHAR");
    case 40: return QStringLiteral("CSTRING");
    case 261: return QStringLiteral("BLOB");
    default: return QString();
    }
}

QString declaration(int fieldType, int subType, int length, int characterLength, int precision, int scale,
                    int segmentLength)
{
    const QString type = typeName(fieldType, subType, precision);
    if (type == QLatin1String("CHAR") || type == QLatin1String("VARCHAR") || type == QLatin1String("CSTRING"))
        return QStringLiteral("%1(%2)").arg(type).arg(characterLength > 0 ? characterLength : length);
    if (type == QLatin1String("NUMERIC") || type == QLatin1String("DECIMAL")) {
        // A scaled number without a declared precision (older databases):
        // the most its storage holds.
        const int digits = precision > 0 ? precision : fieldType == 7 ? 4 : fieldType == 8 ? 9 : 18;
        return QStringLiteral("%1(%2,%3)").arg(type).arg(digits).arg(-scale);
    }
    if (type == QLatin1String("INT64"))
        return QStringLiteral("BIGINT");
    if (type == QLatin1String("BLOB"))
        return QStringLiteral("BLOB SUB_TYPE %1 SEGMENT SIZE %2").arg(subType).arg(segmentLength > 0 ? segmentLength : 80);
    return type;
}

QString defaultValue(const QString &source)
{
    static const QRegularExpression keyword(QStringLiteral("^\\s*DEFAULT\\s+"), QRegularExpression::CaseInsensitiveOption);
    QString value = source.trimmed();
    value.remove(keyword);
    return value.trimmed();
}

} // namespace fbcatalog
