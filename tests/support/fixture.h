#pragma once

#include <QList>

#include <cstddef>

// Runs a test's fixture statements (UTF-8 SQL) on the open connection in one transaction.
void runFixture(const char* const* statements, std::size_t count);
template <std::size_t N> void runFixture(const char* const (&statements)[N])
{
    runFixture(statements, N);
}

// Employee 5 ("teszt"), whose base role 10 holds the given rights.
void addTestUser(const QList<int>& rights);
