#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// A condominium's management: its start (THAZ.KEZELES_KEZD) and whether it has ended. An
// empty end (THAZ.KEZELES_VEGE) is stored as the day number 0, 1899.12.30, or left null;
// only a real date there ends the management and makes the condominium's data read-only.
// Every window and list asks here, never reads the column its own way.
struct ThazManagement {
    QDate start;
    bool ended = false;

    // Read from the database at the call. Throws DbError.
    static ThazManagement of(int thazId);
    // The same where a failure cannot be shown (a lock or a default value): a failed read is
    // logged and gives no start and not ended (the refusal comes from the write itself).
    static ThazManagement read(int thazId);

    // A filled end date that is not the empty date.
    static bool isEnded(const QVariant& kezelesVege);
    // The same for one condominium, read() at the call.
    static bool isEnded(int thazId);

    // Conditions on KEZELES_VEGE of THAZ or THAZ_VIEW that pick the managed and the ended
    // condominiums.
    static QString managedCondition();
    static QString endedCondition();
};
