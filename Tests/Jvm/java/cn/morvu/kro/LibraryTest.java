package cn.morvu.kro;

import static cn.morvu.kro.Calls.check;
import static cn.morvu.kro.Calls.record;

import java.io.File;
import java.nio.file.Files;
import java.util.Collections;

/** Launches the game's library as the activity does, up to the channel's login. Nothing is drawn. */
public final class LibraryTest {
    public static void main(String[] arguments) throws Exception {
        System.load(arguments[0]);
        File data = Files.createTempDirectory("kro").toFile();
        DeviceHelper.channel = "KRO_CHANNEL_KUAIWAN";

        GameRenderer.nativeConfigure(arguments[1], data.getPath(), "http://127.0.0.1:1", "http://127.0.0.1:1");
        GameRenderer.nativeInit(800, 480);
        GameRenderer.nativeInit(800, 480);
        check(Collections.frequency(Calls.notes, "Login[]") == 1, "one launch asks for one login: " + Calls.notes);

        IKuaiWan.OnGetUserInfo(-1, null);
        INormal.onCCallbackFunction(0, 0, "a user of another channel");
        check(IKuaiWan.checkIsDefaultPlatform(), "no account is stored");

        GameInput.nativeTouch(0, 0, 10, 10);
        GameInput.nativeTouch(2, 0, 10, 10);
        GameInput.nativeBackKey();
        GameRenderer.nativeOnPause();
        check(GameRenderer.nativeRender(), "the game runs");
        GameRenderer.nativeOnResume();
        check(Calls.notes.contains("TCAgentEvent[G_EnterFg]"), "the return is reported: " + Calls.notes);

        GameRenderer.nativeShutDown();
        for (File file : data.listFiles())
            file.delete();
        data.delete();
    }
}

final class GameRenderer {
    static native void nativeConfigure(String content, String writable, String webUrl, String channelAccountUrl);
    static native void nativeInit(int width, int height);
    static native boolean nativeRender();
    static native void nativeOnPause();
    static native void nativeOnResume();
    static native void nativeShutDown();
}

final class GameInput {
    static native void nativeTouch(int phase, int finger, float x, float y);
    static native void nativeBackKey();
}

final class IKuaiWan {
    static Object rtnObject() { return new IKuaiWan(); }

    public void Login() { record(null); }

    static native void OnGetUserInfo(int code, String sid);
    static native boolean checkIsDefaultPlatform();
}

final class INormal {
    static native void onCCallbackFunction(int type, int result, String text);
}
