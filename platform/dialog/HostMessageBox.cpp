#include "platform/dialog/HostMessageBox.h"

#include "platform/dialog/GtkSession.h"

namespace Platform {
namespace {

// Long words (a path) break where they must, so that the box stays on screen.
void BreakLongWords(GtkWidget* widget, gpointer) {
  if (GTK_IS_LABEL(widget)) gtk_label_set_line_wrap_mode(GTK_LABEL(widget), PANGO_WRAP_WORD_CHAR);
}

}  // namespace

bool ShowErrorMessageBox(const std::string& text, const std::string& caption) {
  if (!GtkSession::Start()) return false;
  GtkWidget* box =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  // No window of the program is its parent: it keeps in front by itself, and
  // Enter presses OK.
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  gtk_window_set_urgency_hint(GTK_WINDOW(box), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
  gtk_container_foreach(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box))), BreakLongWords,
                        nullptr);
  GtkSession::FeedKeysWhenShown(box);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  GtkSession::Flush();
  return true;
}

}  // namespace Platform
