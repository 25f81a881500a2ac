/*
 * Builds the configuration dialog from GTK widgets, runs it until it is answered and returns the
 * choices. Run fills a Controls record on its stack, which the key handler uses to find the dialog
 * and its Cancel button. Both Enter and Escape are turned into dialog responses, so keys and
 * buttons end the same gtk_dialog_run call. The widgets are read after that call and before the
 * dialog is destroyed.
 */
#include "platform/dialog/ConfigDialogView.h"

#include "platform/dialog/GtkSession.h"

namespace Platform {
namespace {

// The original layout is measured in dialog units of an 8-point face: about 1.5
// pixels across and 1.6 down per unit.
constexpr int kDescriptionWidthPx = 195;       // 130 units
// 85 x 1.5 is 127.5, rounded up.
constexpr int kMusicDescriptionWidthPx = 128;  // 85 units
constexpr int kPixelsPerCharacter = 6;         // of the descriptions' width, for wrapping
// 155 x 1.6 is 248, rounded to 250.
constexpr int kGroupHeightPx = 250;            // 155 units
constexpr int kIndentPx = 15;

// Borrowed pointers: the dialog owns the widgets, and they are invalid once it is destroyed.
struct Controls {
  GtkWidget* dialog = nullptr;
  GtkWidget* radios[3] = {};
  GtkWidget* check = nullptr;
  GtkWidget* ok = nullptr;
  GtkWidget* cancel = nullptr;
};

// Makes a wrapped text at least widthPx wide, with its height left to GTK.
GtkWidget* Description(const std::string& text, int widthPx) {
  GtkWidget* label = gtk_label_new_with_mnemonic(GtkSession::Mnemonic(text).c_str());
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
  gtk_widget_set_size_request(label, widthPx, -1);
  // Limits the natural width, since the size request sets just a minimum and a long text could
  // otherwise widen the dialog. 195 pixels give 32 characters, 128 give 21.
  gtk_label_set_max_width_chars(GTK_LABEL(label), widthPx / kPixelsPerCharacter);
  gtk_widget_set_margin_start(label, kIndentPx);
  gtk_widget_set_margin_bottom(label, 8);
  return label;
}

// The frame takes over the content widget. Its height is a minimum, so a longer content can still
// make it grow.
GtkWidget* GroupBox(const std::string& title, GtkWidget* content) {
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_label_widget(GTK_FRAME(frame), gtk_label_new_with_mnemonic(GtkSession::Mnemonic(title).c_str()));
  gtk_container_set_border_width(GTK_CONTAINER(content), 8);
  gtk_container_add(GTK_CONTAINER(frame), content);
  gtk_widget_set_size_request(frame, -1, kGroupHeightPx);
  return frame;
}

// Enter presses the focused push button, else the default button (OK); Escape cancels.
gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* controls = static_cast<Controls*>(data);
  GtkDialog* dialog = GTK_DIALOG(controls->dialog);
  switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter: {
      GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(controls->dialog));
      // Enter means OK unless Cancel has the focus. That includes a focused radio button or check
      // box, which Enter therefore does not toggle.
      gtk_dialog_response(dialog, focus == controls->cancel ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_OK);
      // TRUE stops the event here, before GTK's own key handling could act on it a second time.
      return TRUE;
    }
    case GDK_KEY_Escape:
      gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
      return TRUE;
    default:
      // Other keys, such as Tab, Space and the access keys, go on to GTK.
      return FALSE;
  }
}

}  // namespace

ConfigDialogOutcome ConfigDialogView::Run(const ConfigDialogContent& content) {
  ConfigDialogOutcome outcome;
  // Without a session the outcome keeps its defaults: kUnavailable, no graphics choice and music
  // off.
  if (!GtkSession::Start()) return outcome;

  Controls controls;
  controls.dialog = gtk_dialog_new();
  GtkWindow* window = GTK_WINDOW(controls.dialog);
  gtk_window_set_title(window, content.title.c_str());
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_modal(window, TRUE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);

  // Graphics detail: three radio buttons, each followed by its description.
  GtkWidget* graphics = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  const std::string* labels[3] = {&content.high, &content.medium, &content.low};
  const std::string* descriptions[3] = {&content.highDescription, &content.mediumDescription, &content.lowDescription};
  for (int i = 0; i < 3; ++i) {
    // A null group starts a new one for the first button. The list is fetched again for each later
    // button because its head changes as buttons join.
    GSList* group = i == 0 ? nullptr : gtk_radio_button_get_group(GTK_RADIO_BUTTON(controls.radios[0]));
    controls.radios[i] = gtk_radio_button_new_with_mnemonic(group, GtkSession::Mnemonic(*labels[i]).c_str());
    gtk_box_pack_start(GTK_BOX(graphics), controls.radios[i], FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(graphics), Description(*descriptions[i], kDescriptionWidthPx), FALSE, FALSE, 0);
  }
  // A radio group always has one button on; "none" is an extra hidden member.
  GtkWidget* none = gtk_radio_button_new_from_widget(GTK_RADIO_BUTTON(controls.radios[0]));
  // Keeps gtk_widget_show_all below from revealing the extra button.
  gtk_widget_set_no_show_all(none, TRUE);
  gtk_box_pack_start(GTK_BOX(graphics), none, FALSE, FALSE, 0);
  const int choice = content.graphicsChoice;
  // Turning one member on turns the others off. Choices 0 to 2 select a visible button; -1 or 3
  // selects the hidden one, so the three look unselected.
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(choice >= 0 && choice < 3 ? controls.radios[choice] : none), TRUE);

  // Music playback: the check box and its description.
  GtkWidget* music = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  controls.check = gtk_check_button_new_with_mnemonic(GtkSession::Mnemonic(content.musicStream).c_str());
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(controls.check), content.musicChecked);
  gtk_box_pack_start(GTK_BOX(music), controls.check, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(music), Description(content.musicDescription, kMusicDescriptionWidthPx), FALSE, FALSE, 0);

  GtkWidget* groups = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 10);
  gtk_container_set_border_width(GTK_CONTAINER(groups), 8);
  gtk_box_pack_start(GTK_BOX(groups), GroupBox(content.graphicsBox, graphics), FALSE, FALSE, 0);
  // The music box takes the spare width, while the graphics box keeps the width it asks for.
  gtk_box_pack_start(GTK_BOX(groups), GroupBox(content.musicBox, music), TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(controls.dialog))), groups, TRUE, TRUE, 0);

  controls.ok =
      gtk_dialog_add_button(GTK_DIALOG(controls.dialog), GtkSession::Mnemonic(content.ok).c_str(), GTK_RESPONSE_OK);
  controls.cancel = gtk_dialog_add_button(GTK_DIALOG(controls.dialog), GtkSession::Mnemonic(content.cancel).c_str(),
                                          GTK_RESPONSE_CANCEL);
  // GTK makes a widget the default only if it is allowed to be one, so this comes before the
  // default response is set.
  gtk_widget_set_can_default(controls.ok, TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(controls.dialog), GTK_RESPONSE_OK);
  // The handler gets the address of a local variable. That holds because the dialog is destroyed
  // before Run returns.
  g_signal_connect(controls.dialog, "key-press-event", G_CALLBACK(OnKeyPress), &controls);

  // Shows the contents but not the dialog itself, which gtk_dialog_run brings up.
  gtk_widget_show_all(groups);
  if (choice >= 0 && choice < 3) gtk_widget_grab_focus(controls.radios[choice]);
  // Has to come before gtk_dialog_run, which shows the window and does not return until there is a
  // response.
  GtkSession::FeedKeysWhenShown(controls.dialog);

  const gint response = gtk_dialog_run(GTK_DIALOG(controls.dialog));
  // Closing the window gives a response of its own, which counts as Cancel like anything else that
  // is not OK.
  outcome.result = response == GTK_RESPONSE_OK ? DialogResult::kOk : DialogResult::kCancel;
  for (int i = 0; i < 3; ++i) {
    // With the hidden button on, none of the three matches and the choice stays -1. The choices
    // are filled in after Cancel too, so callers must look at the result first.
    if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(controls.radios[i]))) outcome.graphicsChoice = i;
  }
  outcome.musicChecked = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(controls.check)) != FALSE;

  // gtk_dialog_run leaves the dialog in existence, so it is destroyed here, after the last read of
  // its widgets.
  gtk_widget_destroy(controls.dialog);
  GtkSession::Flush();
  return outcome;
}

}  // namespace Platform
