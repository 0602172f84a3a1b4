// The test kit itself, and the class-name rule over every registered model
// class.
#include "DocTestKit.h"

#include "MVCContainer.h"
#include "PMModel.h"
#include "PMModelFactory.h"
#include "PMPluginFrame.h"
#include "vexa.h"

#include <QtCore/QSet>
#include <QtWidgets/QApplication>

#include <memory>

using namespace vexa;

namespace {

// Forgets Q_OBJECT: saves as MVCModel.
class NoMetaObject : public MVCModel
{
public:
    using MVCModel::MVCModel;
};

// Has Q_OBJECT, so its meta-object reports Kept; the moc include at the end of the file builds it,
// as for TestKit.
class Kept : public MVCModel
{
    Q_OBJECT
public:
    using MVCModel::MVCModel;
};

// Null when the trader reference holds no ComponentTrader.
ComponentTrader *trader()
{
    return dynamic_cast<ComponentTrader *>(ComponentTrader::traderRef().instance());
}

} // namespace

class TestKit : public QObject
{
    Q_OBJECT

private slots:
    void init() { swtest::failOnConnectWarnings(); }

    void settingsStayInTheBuildTree()
    {
        swtest::isolateSettings();
        // After isolateSettings the home directory lies under testHome.
        QVERIFY(QDir::homePath().startsWith(swtest::testHome()));
        QSettings settings;
        settings.setValue(QStringLiteral("probe"), 1);
        // sync writes the value now, so the settings file must exist where QSettings reports it.
        settings.sync();
        QVERIFY(QFile::exists(settings.fileName()));
    }

    void uniquePrefixes()
    {
        const QString a = swtest::uniquePrefix(QStringLiteral("Copy"));
        const QString b = swtest::uniquePrefix(QStringLiteral("Copy"));
        // Two calls with the same base must differ; the base comes back lower-cased with a '_'
        // after it and one at the end.
        QVERIFY(a != b);
        QVERIFY(a.startsWith(QStringLiteral("copy_")));
        QVERIFY(a.endsWith(QLatin1Char('_')));
    }

    void scopedEnvironmentPutsBack()
    {
        qputenv("SW_KIT_PROBE", "a");
        {
            // An empty value unsets the variable; each ScopedEnv restores the state it found on
            // leaving its scope: unset after the inner one, "a" after the outer one.
            swtest::ScopedEnv unset("SW_KIT_PROBE", QByteArray());
            QVERIFY(!qEnvironmentVariableIsSet("SW_KIT_PROBE"));
            {
                swtest::ScopedEnv set("SW_KIT_PROBE", "b");
                QCOMPARE(qgetenv("SW_KIT_PROBE"), QByteArray("b"));
            }
            QVERIFY(!qEnvironmentVariableIsSet("SW_KIT_PROBE"));
        }
        QCOMPARE(qgetenv("SW_KIT_PROBE"), QByteArray("a"));
        // Removed so later tests do not see the probe.
        qunsetenv("SW_KIT_PROBE");
    }

    void classNameCheckFindsAMissingQObject()
    {
        NoMetaObject wrong(nullptr, "wrong");
        Kept right(nullptr, "right");
        // Only objects saved under a name other than their own class are listed, as "<class>
        // (saved as <name>)".
        const QStringList found = swtest::checkClassNames({&wrong, &right});
        QCOMPARE(found, QStringList{QStringLiteral("NoMetaObject (saved as MVCModel)")});
    }

    // Every model class that a plug-in registers saves under its own name.
    void everyRegisteredModelClassKeepsItsName()
    {
        auto *locator = dynamic_cast<LibraryLocator *>(trader()->findServiceRef(ComponentTrader::LocatorPath).instance());
        QVERIFY(locator);
        // VXOK and VXOLD are the two plug-ins from the plugins folder that the factory count below
        // relies on.
        QVERIFY2(locator->loadComponentLibrary("VXOK", "plugins", LibraryLocator::Register), qPrintable(locator->lastError()));
        QVERIFY(locator->loadComponentLibrary("VXOLD", "plugins", LibraryLocator::Register));
        // The program's plug-ins, those that are built.
        for (const char *name : pmplugin::loadOrder)
            locator->loadComponentLibrary(name, pmplugin::pluginFolder, LibraryLocator::Register);

        // Parent of every model made below, so each is deleted with it.
        MVCContainer container(nullptr, "container");
        QList<const QObject *> models;
        int factories = 0;
        // Every service under /Database/Plugin/ that is a PMModelFactory; other services are
        // skipped.
        for (const ComponentRef &ref : trader()->findServiceRefs("/Database/Plugin/")) {
            auto *factory = dynamic_cast<PMModelFactory *>(ref.instance());
            if (!factory)
                continue;
            ++factories;
            if (PMModel *model = factory->createModel(&container))
                models << model;
        }
        // At least the two plug-ins loaded above; the next check fails if any factory returns no
        // model.
        QVERIFY(factories >= 2);
        QCOMPARE(models.size(), factories);
        SWTEST_CLASS_NAMES(models);
    }

    void traderResetDropsRegistrations()
    {
        auto *locator = dynamic_cast<LibraryLocator *>(trader()->findServiceRef(ComponentTrader::LocatorPath).instance());
        QVERIFY(locator->loadComponentLibrary("VXOK", "plugins", LibraryLocator::Register));
        QVERIFY(trader()->findServiceRef("/Database/Plugin/VXOKFactory"));
        // reset drops the registered services but the locator stays the same object at
        // LocatorPath.
        ComponentTrader::reset();
        QVERIFY(!trader()->findServiceRef("/Database/Plugin/VXOKFactory"));
        QCOMPARE(trader()->findServiceRef(ComponentTrader::LocatorPath).instance(), static_cast<Interface *>(locator));
        // Loaded still; registered again on the next load.
        QVERIFY(locator->loadComponentLibrary("VXOK", "plugins", LibraryLocator::Register));
        QVERIFY(trader()->findServiceRef("/Database/Plugin/VXOKFactory"));
        QVERIFY(locator->loadComponentLibrary("VXOK", "plugins", LibraryLocator::Register));
        // A second load registers the factory again rather than replacing it, so two references
        // share the path.
        QCOMPARE(trader()->findServiceRefs("/Database/Plugin/VXOKFactory").size(), 2);
    }

    void roundTripComparesBytes()
    {
        MVCModelFile doc(nullptr, "doc");
        doc.setComment(QStringLiteral("ä comment"));
        // The non-ASCII comment must survive writing and reading back byte for byte.
        SWTEST_ROUND_TRIP(&doc, [] { return new MVCModelFile(nullptr, "copy"); });
        // The base class writes its children but reads none back: caught.
        new Kept(&doc, "child");
        QString why;
        QVERIFY(!swtest::checkRoundTrip(&doc, [] { return new MVCModelFile(nullptr, "copy"); }, &why));
        QVERIFY2(why.startsWith(QStringLiteral("files differ at byte")), qPrintable(why));
    }

    void scriptedPromptsAnswerInOrder()
    {
        swtest::ScriptedPrompts prompts;
        // Answers are handed out in queue order, per kind: the question gets Discard and the text
        // prompt gets "name".
        prompts.queueQuestion(QMessageBox::Discard);
        prompts.queueText(QStringLiteral("name"));
        docframe::Prompts *p = docframe::Prompts::instance();
        // Creating a ScriptedPrompts makes it the current Prompts instance.
        QCOMPARE(p, &prompts);
        QCOMPARE(p->question(nullptr, "t", "q", QMessageBox::Save | QMessageBox::Discard, QMessageBox::Save),
                 QMessageBox::Discard);
        bool ok = false;
        QCOMPARE(p->text(nullptr, "t", "l", QString(), &ok), QStringLiteral("name"));
        QVERIFY(ok);
        // Only question calls are counted, so the text prompt leaves it at 1.
        QCOMPARE(prompts.questionsAsked(), 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ScriptedPrompts: unanswered"));
        // With nothing queued for a choice it warns, returns -1 and records the prompt in
        // unanswered.
        QCOMPARE(p->choice(nullptr, "t", "c", {"a", "b"}), -1);
        QCOMPARE(prompts.unanswered.size(), 1);
    }

    void widgetPromptsComeBackWhenScriptEnds()
    {
        {
            swtest::ScriptedPrompts prompts;
        }
        QVERIFY(dynamic_cast<docframe::WidgetPrompts *>(docframe::Prompts::instance()));
        // Offscreen nobody can answer: cancel, never a guess.
        QCOMPARE(docframe::Prompts::instance()->question(nullptr, "t", "q", QMessageBox::Yes | QMessageBox::No,
                                                         QMessageBox::Yes),
                 QMessageBox::No);
    }
};

// Builds a QApplication, which the widget prompts need, since the widgets module is in use.
QTEST_MAIN(TestKit)
#include "tst_testkit.moc"
