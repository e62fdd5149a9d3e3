package cn.morvu.kro;

import static cn.morvu.kro.Calls.check;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.List;

/** Every bridge call finds its method, and every exported callback arrives. */
public final class BridgeTest {
    String text = "😀";
    int small = 3;
    long large = 1L << 40;

    static native void callEverything();
    static native boolean isPaused();
    static native void doubleFields(BridgeTest object);

    static void fail() {
        throw new IllegalStateException();
    }

    public static void main(String[] arguments) {
        System.load(arguments[0]);
        callEverything();
        for (Class<?> type : List.of(SysUtil.class, DeviceHelper.class)) {
            for (Method method : type.getDeclaredMethods()) {
                String name = type.getName() + "." + method.getName() + "/" + method.getParameterCount();
                check(!Modifier.isPublic(method.getModifiers()) || Calls.methods.contains(name), "never called: " + name);
            }
        }

        SysUtil.OnPickImageFromCamera(-1, null);
        SysUtil.OnPickPhotoFromGallery(0, "😀.jpg");
        SysUtil.OnCropImage(1, "crop.jpg");
        SysUtil.OnNetworkStatus(1);
        SysUtil.OnUserInteractionTimeout();
        SysUtil.OnUMShare(200);
        UIHandler.OnDialogButton("reload", 1);
        SysUtil.nativePause();
        check(isPaused(), "paused");
        SysUtil.nativeResume();
        check(!isPaused(), "resumed");

        for (String note : List.of(
                "showDialog[村😀, text, button, null, null, null, true]",
                "TCAgentEvent[a, b, [s 1 text 0 0.0, i 2 null 7 0.0, f 3 null 0 0.5]]",
                "native results 😀 3 512 1", "native failures 000",
                "native camera -1 null", "native gallery 0 😀.jpg", "native crop 1 crop.jpg",
                "native network 1", "native idle", "native share 200", "native dialog reload 1"))
            check(Calls.notes.contains(note), "missing: " + note);

        BridgeTest fields = new BridgeTest();
        doubleFields(fields);
        check(fields.text.equals("😀😀") && fields.small == 6 && fields.large == 1L << 41, "fields");
    }
}
