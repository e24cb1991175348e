// Temporary folders with files, folders and links for the file manager tests.
#ifndef APP_EDITOR_FILEMANAGER_TESTS_FILEMANAGER_FIXTURE_H
#define APP_EDITOR_FILEMANAGER_TESTS_FILEMANAGER_FIXTURE_H

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace fmtest {

class TempFolder : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. Fixtures that override SetUp have
    // to call this one before they use path.
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }
    QString path(const QString& name) const { return temp.path() + "/" + name; }
    void writeFile(const QString& name, const QByteArray& bytes = "data") const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Makes missing parents too, and succeeds when the folder is already there.
    void makeDir(const QString& name) const { ASSERT_TRUE(QDir(temp.path()).mkpath(name)); }
    void makeLink(const QString& target, const QString& name) const {
        ASSERT_TRUE(QFile::link(target, path(name)));
    }
    // An empty result stands for an empty file as well as for one that cannot be opened.
    static QByteArray readAll(const QString& filePath) {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Made anew for each test and deleted with its contents afterwards.
    QTemporaryDir temp;
};

}  // namespace fmtest

#endif
