// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialogs/preview_table.h"

#include <QHeaderView>
#include <QTableView>

namespace corvania::preview {

QTableView* MakeTable(QWidget* parent, QAbstractItemModel* model, int oneLine, QSize minimum) {
  auto* table = new QTableView(parent);
  table->setModel(model);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  table->setWordWrap(true);
  table->setItemDelegateForColumn(oneLine, new OneLineDelegate(table));
  table->setMinimumSize(minimum);
  return table;
}

}  // namespace corvania::preview
