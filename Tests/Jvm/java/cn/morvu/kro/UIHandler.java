package cn.morvu.kro;

public final class UIHandler {
    static native void OnDialogButton(String id, int button);
}
