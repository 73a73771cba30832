// The location file reader: the fuzz input is the whole location file, read by the card
// directory search of a scratch configuration directory whose working directory holds a
// "cards" directory.
//
// Beyond "no crash, no sanitizer report":
// - the file the person (or anyone) left there is never rewritten by reading it;
// - a proper location's prompt text is the file's first line, without its line end;
// - a proper location is a directory named "cards"; otherwise the prompt shows the working
//   directory and the search's "cards" directory is taken.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "ui/card_directory.h"

namespace {

[[noreturn]] void failWith(const std::string& what, const QByteArray& input) {
    std::cerr << "fuzz_location: " << what << "\ninput: " << input.toPercentEncoding().constData()
              << '\n';
    std::abort();
}

struct Scratch {
    QTemporaryDir root;
    QString config = root.filePath(QStringLiteral("config"));
    QString work = root.filePath(QStringLiteral("work"));
    Scratch() {
        QDir().mkpath(config);
        QDir().mkpath(work + QStringLiteral("/cards"));
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Qt warns on every name holding a NUL ("Broken filename passed to function"): expected
    // here, and thousands a second would drown the fuzzer's own output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path =
        scratch.config + QStringLiteral("/") + QLatin1String(varnel::kLocationFileName);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(input) != input.size()) {
            failWith("cannot write the scratch location file", input);
        }
    }

    varnel::DirectorySearch search;
    search.configDir = scratch.config;
    search.workingDir = scratch.work;
    search.programDir = scratch.work;
    varnel::CardDirectory directory(search);
    const bool proper = directory.openTest();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != input) {
        failWith("reading the location file changed it", input);
    }
    const QString text2 = directory.text2();
    if (text2.contains(u'\n') || text2.endsWith(u'\r'))
        failWith("a line end in the prompt text", input);
    // The first line without its line end, decoded as the reader decodes file names.
    const qsizetype lineEnd = input.indexOf('\n');
    QByteArray firstLine = lineEnd < 0 ? input : input.left(lineEnd);
    while (firstLine.endsWith('\r')) firstLine.chop(1);
    if (proper && text2 != QFile::decodeName(firstLine)) {
        failWith("the prompt text is not the file's first line", input);
    }
    if (proper) {
        if (directory.promptShown() || !directory.cardsDir().endsWith(QStringLiteral("/cards")) ||
            !QFileInfo(directory.cardsDir()).isDir()) {
            failWith("a proper location without its \"cards\" directory", input);
        }
    } else if (!directory.promptShown() || text2 != scratch.work ||
               directory.cardsDir() != scratch.work + QStringLiteral("/cards")) {
        failWith("an improper location without the prompt and the search", input);
    }
    return 0;
}
