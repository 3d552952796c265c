#pragma once

#include <QString>
#include <QVariant>

// Another desk on the database the program's connection has open: an attachment of its own
// beside the Session (the embedded engine or a server alike), each statement committed at once.
// For tests where another desk changes a row between this desk's read and its save.
class OtherDesk
{
public:
    OtherDesk();
    ~OtherDesk();
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

    // Runs a statement in a transaction of its own and commits it; fails the test on an error.
    void exec(const QString& sql, const QVariantList& binds = {});
    QVariant scalar(const QString& sql, const QVariantList& binds = {});

private:
    QString m_name;
};
