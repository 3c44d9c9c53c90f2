// SPDX-License-Identifier: MIT
// The standard toolbar's layout once the query controls are in place: its commands in order,
// 0 for a separator.
#pragma once

#include <QList>

#include "res/CommandIds.h"

inline const QList<unsigned> kStandardToolbarLayout = {ID_FILE_NEW,
                                                       ID_FILE_OPEN,
                                                       ID_FILE_SAVE,
                                                       0,
                                                       ID_EDIT_CUT,
                                                       ID_EDIT_COPY,
                                                       ID_EDIT_PASTE,
                                                       0,
                                                       ID_FILE_PRINT,
                                                       0,
                                                       ID_VIEW_LARGEICON,
                                                       ID_VIEW_SMALLICON,
                                                       ID_VIEW_LIST,
                                                       ID_VIEW_DETAILS,
                                                       ID_APP_ABOUT,
                                                       0,
                                                       ID_QUERY_NEW,
                                                       ID_QUERY_CONTINUE,
                                                       ID_QUERY_CONDITION_COMBO,
                                                       ID_QUERY_VALUE_EDIT,
                                                       0,
                                                       ID_EDIT_UNDO,
                                                       ID_EDIT_REDO,
                                                       ID_VIEW_ALL_SUBS,
                                                       ID_SELECT_DESELECT};
