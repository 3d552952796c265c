#include "tests/support/fixture.h"

#include "core/session.h"

void runFixture(const char* const* statements, std::size_t count)
{
    Transaction tr;
    for (std::size_t i = 0; i < count; ++i)
        Session::conn().exec(QString::fromUtf8(statements[i]));
    tr.commit();
}
