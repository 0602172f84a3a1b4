/*
 * Builds a model plug-in's meta information. metaPairs derives every key and value from the
 * plug-in's prefix, name and description. newMetaInfo points a null-ended table of C strings at
 * those pairs and builds the framework's MetaInfo from it.
 */
#include "PMPluginFrame.h"

#include <memory>

namespace pmplugin {

MetaPairs metaPairs(const QByteArray &prefix, const QByteArray &name, const QByteArray &description)
{
    // Keys nest under the library and component paths. For prefix "PG", the library is "~PG", the
    // factory "PGModelFactory" and the component "~PGModelFactory".
    const QByteArray library = "~" + prefix;
    const QByteArray factory = prefix + "ModelFactory";
    const QByteArray component = "~" + factory;
    return {
        {"/vexa/library", library},
        {library + "/name", prefix},
        {library + "/description", description},
        {library + "/component", component},
        {component + "/name", name + " Physical Model"},
        {component + "/type", "Plugin"},
        {component + "/class", factory},
        {component + "/class/fqn", factory},
        {component + "/factory", factory + "_factory"},
        {component + "/description", "It is a database model support plugin"},
        {component + "/version", "0.1.0"},
        {component + "/version/major", "0"},
        {component + "/version/minor", "1"},
        {component + "/version/release", "0"},
        {component + "/api/version", "0.1.0"},
        {component + "/api/version/major", "0"},
        {component + "/api/version/minor", "1"},
        {component + "/api/version/release", "0"},
        {component + "/service", "/vexa/service/interface"},
        {component + "/service", "/Database/Plugin/"},
        {component + "/service", "/Database/Plugin/" + prefix + "Factory"},
    };
}

vexa::MetaInfo *newMetaInfo(const char *prefix, const char *name, const char *description)
{
    try {
        // The table only points into the byte arrays of pairs, so pairs stays in scope for as long
        // as the MetaInfo is built from the table.
        const MetaPairs pairs = metaPairs(prefix, name, description);
        // The framework reads a table of C strings ended by a null pair.
        std::unique_ptr<const char *[][2]> table(new const char *[pairs.size() + 1][2]());
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            table[i][0] = pairs[i].first.constData();
            table[i][1] = pairs[i].second.constData();
        }
        // A failed allocation here gives null without throwing. A bad_alloc while building the
        // pairs or the table is caught below and also gives null.
        return new (std::nothrow) vexa::MetaInfo(table.get());
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

} // namespace pmplugin
