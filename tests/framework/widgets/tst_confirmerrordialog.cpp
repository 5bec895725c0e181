/*
 * Checks that a remembered answer keeps the error dialog from opening and that links in its text
 * go to the launcher. A modal dialog would block the test, so ModalAnswerHook is given a function
 * that receives the dialog, inspects it, presses Keep and returns true. The launcher that records
 * opened targets lives only inside the link test. Around every run, init points the global
 * settingsHandler at a file in a temporary folder, and cleanup takes this down in reverse order.
 */
#include "../core/helper_recordinglauncher.h"
#include "helper_KitFixture.h"

#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "widgets/ConfirmErrorDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/ModalAnswerHook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTest>
#include <QUrl>

namespace {

// The numbers are what the run calls return for each button: 1 for Remove and 0 for Keep.
QList<ConfirmButton> removeButtons()
{
    return { ConfirmButton(TrString("Test", "Remove"), 1, ConfirmButton::Dangerous),
             ConfirmButton(TrString("Test", "Keep"), 0, ConfirmButton::Plain) };
}

} // namespace

class TestConfirmErrorDialog : public QObject
{
    Q_OBJECT

    KitFixture kit;
    // Declared before settings so that it is destroyed after them; the settings file lies in this
    // folder.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsHandler> settings;

private Q_SLOTS:
    void init()
    {
        QVERIFY(kit.setUp());
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // The path is static and must be set before the handler is constructed, so that the
        // handler starts out with the temporary file.
        SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("confirm-error.ini")));
        settings = std::make_unique<SettingsHandler>(QStringLiteral("1.0.0"));
        settingsHandler = settings.get();
    }

    void cleanup()
    {
        // The hooks may refer to locals of the test that has just ended, so they are removed
        // first.
        ModalAnswerHook::set({});
        // The global pointer is cleared before its object is destroyed, so it never dangles.
        settingsHandler = nullptr;
        settings.reset();
        dir.reset();
        kit.tearDown();
    }

    void rememberedAnswerShowsNothing_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("shown");
        // The remembered row returns 1, the value of Remove, without asking. In the other row the
        // hook presses Keep, which gives 0 after one dialog.
        QTest::newRow("remembered") << true << 1 << 0;
        QTest::newRow("not remembered") << false << 0 << 1;
    }

    void rememberedAnswerShowsNothing()
    {
        QFETCH(bool, remembered);
        QFETCH(int, expected);
        QFETCH(int, shown);
        Setting remember(QStringLiteral("DontAskRemove"), false, 1, 0, QStringLiteral("Dialogs"));
        remember.setValue(remembered);
        int asked = 0;
        QString details;
        ModalAnswerHook::set([&](QDialog* dialog) {
            ++asked;
            auto* confirm = static_cast<ConfirmErrorDialog*>(dialog);
            // The text is copied while the dialog is open and checked after the run has returned.
            details = confirm->findChild<HtmlBrowser*>(QStringLiteral("errorBrowser"))->toPlainText();
            confirm->buttonByText(QStringLiteral("Keep"))->click();
            return true;
        });
        ConfirmErrorDialog dialog(kit.window.get(), TrString("Test", "Remove from recent files?"), removeButtons());
        const Error error(ErrorCodes::filerr, QList<QVariant> { QStringLiteral("No such file") });
        QCOMPARE(dialog.runWithError(QStringLiteral("The scene could not be opened."), error, &remember), expected);
        QCOMPARE(asked, shown);
        // Without a dialog the hook never ran and details is still empty, so there is nothing to
        // check.
        if (shown)
            QVERIFY2(details.contains(QStringLiteral("No such file")), qPrintable(details));
    }

    void linksOpenTheirTarget_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QStringList>("shownFolders");
        QTest::addColumn<QList<QUrl>>("openedUrls");
        // %1 is filled in by the test body: QtTest runs this function before init, when the
        // temporary folder doesn't exist yet.
        QTest::newRow("file address") << "file://%1" << QStringList { "%1" } << QList<QUrl>();
        QTest::newRow("plain path") << "%1" << QStringList { "%1" } << QList<QUrl>();
        QTest::newRow("web address") << "https://example.com/help?a=1" << QStringList()
                                     << QList<QUrl> { QUrl(QStringLiteral("https://example.com/help?a=1")) };
    }

    void linksOpenTheirTarget()
    {
        QFETCH(QString, href);
        QFETCH(QStringList, shownFolders);
        QFETCH(QList<QUrl>, openedUrls);
        // The space in the name is deliberate: it must be encoded in the link and come back
        // decoded in the recorded path.
        const QString file = dir->filePath(QStringLiteral("locked file.brw"));
        QFile touched(file);
        QVERIFY(touched.open(QIODevice::WriteOnly));
        touched.close();
        // Slashes are left out of the encoding, so /tmp/x/locked file.brw becomes
        // /tmp/x/locked%20file.brw and still reads as a path.
        const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(file, "/"));
        href.replace(QStringLiteral("%1"), encoded);
        for (QString& folder : shownFolders)
            folder.replace(QStringLiteral("%1"), file);

        RecordingLauncher launcher;
        ModalAnswerHook::set([](QDialog* dialog) {
            auto* browser = dialog->findChild<HtmlBrowser*>(QStringLiteral("errorBrowser"));
            // What the browser reports for a click on the first link of its document.
            const QTextDocument* document = browser->document();
            QString anchor;
            // Walks blocks and their fragments until one has a link target; both loops stop as
            // soon as anchor is filled.
            for (QTextBlock block = document->begin(); block.isValid() && anchor.isEmpty(); block = block.next())
                for (auto it = block.begin(); !it.atEnd() && anchor.isEmpty(); ++it)
                    anchor = it.fragment().charFormat().anchorHref();
            Q_EMIT browser->anchorClicked(QUrl(anchor));
            static_cast<ConfirmDialog*>(dialog)->buttonByText(QStringLiteral("Keep"))->click();
            return true;
        });
        ConfirmErrorDialog dialog(kit.window.get(), TrString("Test", "Files in use"), removeButtons());
        const int result = dialog.runWithErrorHtml(QStringLiteral("These programs hold files open:"),
                                                   QStringLiteral("<a href=\"%1\">the file</a>").arg(href), nullptr);
        QCOMPARE(result, 0);
        // Both lists are compared in every row, so a target must reach the right one and leave the
        // other empty.
        QCOMPARE(launcher.shownPaths, shownFolders);
        QCOMPARE(launcher.openedUrls, openedUrls);
    }
};

QTEST_MAIN(TestConfirmErrorDialog)
#include "tst_confirmerrordialog.moc"
