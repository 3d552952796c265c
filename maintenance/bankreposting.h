#pragma once

#include <QString>
#include <functional>

class QWidget;

// Posts every posted bank statement of every condominium again, but those of its closed
// years: its posting is removed (BNKFKV_DEL) and written anew (BNKFKV_Upd) in one
// transaction, for the bookkeeping kind of the statement's own condominium, the new lines
// checked as the statement's window checks a posting.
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

    // A refused statement is rolled back, keeping the posting it had, and reported by its
    // number and date; the next statement follows.
    static Result repost(const Progress& progress, const ErrorSink& onError);

    // The window's job: busy window, error boxes.
    static Result run(QWidget* parent);
};
