#pragma once
// TILLSLIP's own forms of the frame routines (field editors, error handler, password
// question) and its load chain: customer index, department files, receipt messages.
#include <string>

#include "frame/ui/error_handler.h"
#include "tillslip/till_context.h"

namespace tillslip {

constexpr int kWriteNewInvoicesFeature = 12;
constexpr int kSystemStatusFeature = 11;
constexpr int kReceiptMessageWidth = 39;
constexpr int kSalesPersonNameWidth = 10;

TillContext& Till(frame::Context& ctx);

// The field editor in this program's form (frame::HighlightedFieldForm).
void InputFieldHighlighted(frame::Context& ctx);
// The hidden twin: swapped colours on entry, character 215 as the blinking cursor.
void InputHiddenTillField(frame::Context& ctx);
// The error handler's form: a 25-character message field, answers read highlighted.
frame::ErrorHandlerStyle TillErrorStyle();

// The start-up tables and settings of this program (called after DATA.SET is read).
void ReadTillProgramTables(frame::Context& ctx);

// The password question at a guarded function; sets CurrentUserLevel (0 when the
// answer is empty, Esc, or matches no used slot).
void AskPassword(TillContext& ctx);
// AskPassword when protection is on, then the feature's level check (false after the
// access-denied message).
bool GuardFeature(TillContext& ctx, int feature);

// CINDEX.DAT into CustomerIndex. A missing index with no customer records is an empty
// index; any other failure marks the index unreadable and says so on the screen.
void LoadCustomerIndex(TillContext& ctx);
// SALESMSG.DAT: up to 5 whole lines, each cut to 39 characters.
void LoadReceiptMessages(TillContext& ctx);
// The whole load chain after the passwords, files 1 and 2 left open.
void LoadTillWorkingFiles(frame::Context& ctx);

// The STATUS entry: password and feature 11, then the report under its module trap.
void RunTillSystemStatus(TillContext& ctx);

}  // namespace tillslip
