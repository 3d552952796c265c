#pragma once

// The libxlsxwriter functions the sheet layer calls, resolved at run time.
#include <QString>
#include <xlsxwriter.h>

namespace sheet
{

// libxlsxwriter packs the file with the system's minizip, QuaZip carries its own copy of
// minizip under the same symbol names. Linked together, the writer would call QuaZip's
// functions and crash; loaded with RTLD_DEEPBIND it binds to its own minizip first.
// clang-format off
#define ZB_LXW_FUNCTIONS(X) \
    X(workbook_new) \
    X(workbook_close) \
    X(workbook_validate_sheet_name) \
    X(workbook_add_worksheet) \
    X(workbook_add_format) \
    X(lxw_strerror) \
    X(format_set_font_name) \
    X(format_set_font_size) \
    X(format_set_bold) \
    X(format_set_italic) \
    X(format_set_underline) \
    X(format_set_font_color) \
    X(format_set_pattern) \
    X(format_set_bg_color) \
    X(format_set_num_format) \
    X(format_set_align) \
    X(format_set_text_wrap) \
    X(format_set_border) \
    X(format_set_border_color) \
    X(format_set_unlocked) \
    X(worksheet_write_string) \
    X(worksheet_write_number) \
    X(worksheet_write_datetime) \
    X(worksheet_write_formula) \
    X(worksheet_write_blank) \
    X(worksheet_write_boolean) \
    X(worksheet_set_column) \
    X(worksheet_set_row) \
    X(worksheet_freeze_panes) \
    X(worksheet_protect) \
    X(worksheet_set_landscape) \
    X(worksheet_set_portrait) \
    X(worksheet_set_paper) \
    X(worksheet_set_margins) \
    X(worksheet_fit_to_pages) \
    X(worksheet_repeat_rows) \
    X(worksheet_set_header) \
    X(worksheet_set_footer) \
    X(worksheet_data_validation_range) \
    X(worksheet_conditional_format_range) \
    X(worksheet_set_column_opt) \
    X(worksheet_set_row_opt) \
    X(worksheet_set_selection)
// clang-format on

struct Lxw {
#define ZB_LXW_DECLARE(name) decltype(&::name) name = nullptr;
    ZB_LXW_FUNCTIONS(ZB_LXW_DECLARE)
#undef ZB_LXW_DECLARE
    QString error;
};

// The library, loaded once; `error` tells why it could not be loaded whole.
const Lxw& lxw();

} // namespace sheet
