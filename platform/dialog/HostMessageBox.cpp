#include "platform/dialog/HostMessageBox.h"

#include "platform/dialog/GtkSession.h"

namespace Platform {

bool ShowErrorMessageBox(const std::string& text, const std::string& caption) {
  if (!GtkSession::Start()) return false;
  GtkWidget* box =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  GtkSession::FeedKeysWhenShown(box);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  GtkSession::Flush();
  return true;
}

}  // namespace Platform
