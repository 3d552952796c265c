#pragma once

#include <QString>
#include <functional>

class QWidget;

// Posts every posted bank statement of every condominium again, but those of its closed
// years: its posting is removed (BNKFKV_DEL) and written anew (BNKFKV_Upd), each for the
// bookkeeping kind of the statement's own condominium.
class BankReposting
{
public:
    struct Result {
        int statements = 0; // statements read
        int reposted = 0;   // statements posted again
        int failed = 0;     // statements whose removal or posting the server refused
    };
    using Progress = std::function<void(int n, int total)>;
    using ErrorSink = std::function<void(const QString& serverText)>;

    // A refused call is rolled back and reported; the next statement follows. A statement
    // whose posting could not be removed is not posted again.
    static Result repost(const Progress& progress, const ErrorSink& onError);

    // The window's job: busy window, error boxes.
    static Result run(QWidget* parent);
};
