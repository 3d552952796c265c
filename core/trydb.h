#pragma once

#include "core/dberror.h"

#include <functional>

class QObject;
class QWidget;

// Runs a piece of database work for a window. A DbError is written to the log (the statement,
// the engine's code and text, the window) and shown to the user in Hungarian; then false, and
// the window keeps what the user typed. Other exceptions pass through.
bool tryDb(QWidget* window, const std::function<void()>& work);

// For a catch block that does more than show the error: logs and shows it as tryDb does.
void showDbError(QWidget* window, const DbError& e);

// A DbError that is dealt with without a message: one log line. where: the window or object
// the work was for (may be null); what: a short label of the work, never a value.
void logDbError(const DbError& e, const QObject* where, const char* what = nullptr);

// "statement BNKFKV_UPD refused (code -803): <loggableText>".
QString dbErrorLogLine(const DbError& e);

// The statement a DbError came from, by name: the procedure, or the verb and the table
// ("insert BNK"); never the statement's values.
QString statementLabel(const QString& sql);
// The engine's text fit for the log: the parts that may quote a value (a key value, a
// converted string, the text of a named exception, the program's own numbers) left out.
QString loggableText(const DbError& e);
// "TFrmBnk", with the object name and the enclosing window where they tell more.
QString windowLabel(const QObject* where);
