#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// A throw-away user for one test: HOME and XDG_CONFIG_HOME point into a fresh temporary
// directory for as long as the object lives, and are put back afterwards.
class TestHome {
public:
    TestHome()
        : savedHome_(qgetenv("HOME")),
          savedConfigHome_(qgetenv("XDG_CONFIG_HOME")),
          hadConfigHome_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        QDir(root()).mkpath(QStringLiteral("home"));
        QDir(root()).mkpath(QStringLiteral("config"));
        qputenv("HOME", QFile::encodeName(home()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    }
    ~TestHome() {
        qputenv("HOME", savedHome_);
        if (hadConfigHome_) {
            qputenv("XDG_CONFIG_HOME", savedConfigHome_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString root() const { return dir_.path(); }
    QString home() const { return dir_.filePath(QStringLiteral("home")); }
    QString configHome() const { return dir_.filePath(QStringLiteral("config")); }
    // Where the launcher goes when the user has no desktop setting.
    QString defaultDesktop() const { return home() + QStringLiteral("/Desktop"); }

    // Makes a directory under the temporary root (any name, parents included) and returns
    // its absolute path.
    QString makeDirectory(const QString& relativePath) const {
        const QString path = dir_.filePath(relativePath);
        return QDir().mkpath(path) ? path : QString();
    }

    // Makes a directory as makeDirectory does, holding an executable game program "varnel"
    // that does nothing.
    QString makeGameDirectory(const QString& relativePath) const {
        const QString path = makeDirectory(relativePath);
        if (path.isEmpty()) return path;
        QFile program(path + QStringLiteral("/varnel"));
        if (!program.open(QIODevice::WriteOnly) || program.write("#!/bin/sh\nexit 0\n") < 0)
            return QString();
        program.close();
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner |
                               QFileDevice::ExeGroup | QFileDevice::ExeOther);
        return path;
    }

private:
    QTemporaryDir dir_;
    QByteArray savedHome_;
    QByteArray savedConfigHome_;
    bool hadConfigHome_;
};

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}
