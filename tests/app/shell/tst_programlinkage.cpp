// What the built program loads when it starts: the libraries its file names. Each one costs every
// start mapping and relocating, so the program carries the folder libraries inside itself and
// leaves the image library and the libraries of single formats to the modules that the first
// image needing them loads.
#include <QFile>
#include <QTest>

#include <elf.h>

#include <algorithm>
#include <cstring>

namespace {

// The DT_NEEDED names of a 64-bit ELF file; empty when the file is not one.
QStringList neededLibraries(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto fits = [&bytes](quint64 offset, quint64 size) {
        return offset <= quint64(bytes.size()) && size <= quint64(bytes.size()) - offset;
    };
    Elf64_Ehdr header;
    if (!fits(0, sizeof header))
        return {};
    std::memcpy(&header, bytes.constData(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64
        || header.e_shentsize != sizeof(Elf64_Shdr))
        return {};
    const auto section = [&](quint64 index, Elf64_Shdr& out) {
        const quint64 offset = header.e_shoff + index * sizeof(Elf64_Shdr);
        if (index >= header.e_shnum || !fits(offset, sizeof out))
            return false;
        std::memcpy(&out, bytes.constData() + offset, sizeof out);
        return true;
    };
    QStringList names;
    Elf64_Shdr dynamic;
    for (quint64 i = 0; section(i, dynamic); ++i) {
        Elf64_Shdr strings;
        if (dynamic.sh_type != SHT_DYNAMIC || !section(dynamic.sh_link, strings)
            || !fits(dynamic.sh_offset, dynamic.sh_size) || !fits(strings.sh_offset, strings.sh_size))
            continue;
        for (quint64 at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, bytes.constData() + dynamic.sh_offset + at, sizeof entry);
            if (entry.d_tag == DT_NULL)
                break;
            if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < strings.sh_size)
                names.append(QString::fromLatin1(bytes.constData() + strings.sh_offset + entry.d_un.d_val));
        }
    }
    return names;
}

bool namesAny(const QStringList& names, const QString& prefix)
{
    return std::any_of(names.begin(), names.end(), [&prefix](const QString& name) { return name.startsWith(prefix); });
}

} // namespace

class TestProgramLinkage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programCarriesItsOwnLibraries()
    {
        const QStringList needed = neededLibraries(QStringLiteral(BRIMLOW_BIN_DIR "/brimlow"));
        QVERIFY2(needed.contains(QStringLiteral("libQt6Widgets.so.6")), qPrintable(needed.join(u' ')));
        QVERIFY2(!namesAny(needed, QStringLiteral("libbrimlow_")), qPrintable(needed.join(u' ')));
        QVERIFY2(!namesAny(needed, QStringLiteral("libMagick")), qPrintable(needed.join(u' ')));
        for (const char* library : { "libheif", "libavif", "libOpenEXR", "libopenjp2" })
            QVERIFY2(!namesAny(needed, QLatin1String(library)), qPrintable(needed.join(u' ')));
    }

    // The libraries made for single formats come with a module of their own in the same place.
    void formatLibrariesModuleBesideTheProgram()
    {
        const QStringList needed = neededLibraries(QStringLiteral(BRIMLOW_BIN_DIR "/../lib/libbrimlow_codecs.so"));
        for (const char* library : { "libheif", "libavif", "libOpenEXR", "libopenjp2" })
            QVERIFY2(namesAny(needed, QLatin1String(library)), qPrintable(needed.join(u' ')));
        QVERIFY2(!namesAny(needed, QStringLiteral("libbrimlow_")), qPrintable(needed.join(u' ')));
        QVERIFY2(!namesAny(needed, QStringLiteral("libMagick")), qPrintable(needed.join(u' ')));
    }

    // The module sits where the program looks for it and brings the image library along.
    void imageLibraryModuleBesideTheProgram()
    {
        const QStringList needed = neededLibraries(QStringLiteral(BRIMLOW_BIN_DIR "/../lib/libbrimlow_magick.so"));
        QVERIFY2(namesAny(needed, QStringLiteral("libMagickCore")), qPrintable(needed.join(u' ')));
        QVERIFY2(!namesAny(needed, QStringLiteral("libbrimlow_")), qPrintable(needed.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestProgramLinkage)
#include "tst_programlinkage.moc"
