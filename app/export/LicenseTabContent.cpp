/*
 * Builds the whole page in the constructor: the file ending in "info" is taken out of the list and
 * gives the version and site labels, and the remaining files are joined into one text view. A file
 * that cannot be opened is reported through softAssert and left out, and the page is still built.
 */
#include "export/LicenseTabContent.h"

#include "core/SoftAssert.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "widgets/RichTextLabel.h"

#include <QFile>
#include <algorithm>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QSpacerItem>

LicenseTabContent::LicenseTabContent(const QString& name, QList<QString> files, QWidget* parent)
    : QFrame(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new RichTextLabel(QStringLiteral("<b style=\"font-size: 20px\">%0</b>").arg(name.toHtmlEscaped()), this), 0, 0);

    QString infoText;
    const auto info = std::find_if(files.begin(), files.end(),
                                   [](const QString& path) { return path.endsWith(QLatin1String("info")); });
    // With no info file the name is empty and open() fails, so a missing file is reported just
    // like an unreadable one. The name is copied here, before erase() makes the iterator invalid.
    QFile infoFile(info == files.end() ? QString() : *info);
    if (info != files.end())
        files.erase(info);
    if (!infoFile.open(QIODevice::ReadOnly))
        softAssert(Q_FUNC_INFO, "infoFile.open(QIODevice::ReadOnly)", QStringLiteral("Failed reading embedded license data."));
    else
        infoText = QString::fromUtf8(infoFile.readAll());

    const QStringList lines = infoText.split(QLatin1Char('\n'));
    // Splitting an empty text still gives one empty line, so without a second line both labels
    // stay null, and so do their accessors.
    if (lines.size() > 1) {
        const QString versionText = lines.at(0);
        const QString site = lines.at(1);
        version = new RichTextLabel(QString(), this);
        website = new RichTextLabel(QString(), this);
        const auto retranslate = [this, versionText, site] {
            version->setText(TrString("LicenseTabContent", "Version: %0").arg(versionText.toHtmlEscaped()).translate());
            // The site sits inside a quoted attribute, where an unescaped quote would end the link
            // early.
            website->setText(
                TrString("LicenseTabContent", "<a href=\"%0\">Website</a>").arg(site.toHtmlEscaped()).translate());
        };
        retranslate();
        new Translator(this, retranslate);
        layout->addWidget(version, 0, 1);
        layout->addWidget(website, 1, 0);
    }
    layout->addItem(new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0, 1, -1);

    QString contents;
    for (const QString& path : files) {
        QFile licenseFile(path);
        if (!licenseFile.open(QIODevice::ReadOnly)) {
            softAssert(Q_FUNC_INFO, "licenseFile.open(QIODevice::ReadOnly)",
                       QStringLiteral("Failed reading embedded license data."));
            continue;
        }
        contents += QString::fromUtf8(licenseFile.readAll());
    }
    text = new QPlainTextEdit(this);
    // Without the editable flag the text can be selected but not changed.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setPlainText(contents);
    layout->addWidget(text, 3, 0, 1, -1);
}

LicenseTabContent::~LicenseTabContent() = default;

bool LicenseTabContent::filter(const QString&, bool)
{
    return false;
}

#include "moc_LicenseTabContent.cpp"
