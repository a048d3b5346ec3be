// One tab of the page owns the store at a time (a script run before the program). Each tab keeps
// the whole data folder in memory and copies it over the store, so two at once would each take
// the other's new designs away. The owner holds a Web Lock for as long as it is open; a second
// tab waits for that lock without starting the program, says so in the browser's language, and
// starts, reading the store afresh, once the first tab lets go: when it closes, or when the
// second one's "Play here" asks it to (over a BroadcastChannel). Asked, the owner stops its
// program, makes a last copy of its folder, never writes the store again and says it was taken
// over. A reload waits the moment the old page takes to let go. Browsers without Web Locks start
// at once, as before.
var eggOneTab = {
  lock: "eggstudio-store",
  // Waiting this long before saying so: a reload's wait is over well within it.
  quietMs: 700,
  // A waiting tab asks again this often until the lock comes (an owner still starting cannot
  // let go yet, and hears the next ask).
  askMs: 1000,
  // An owner that has answered no ask for this long is taken to be frozen (a hung tab, or one
  // the browser stopped): the waiting tab says so instead of seeming to do nothing.
  silentMs: 3500,
  // Set in sessionStorage by a taken-over tab's "Play here": the reloaded page asks at once.
  askOnLoad: "eggstudio-play-here",
  words: {
    en: { waiting: "Egg Studio is open in another tab. Close that tab to play here.", taken: "Egg Studio is now open in another tab.", unsaved: "The egg in the other tab is not saved yet. Save it there first, or play here and lose it.", silent: "The other tab is not answering. Close it to play here.", playHere: "Play here" },
    de: { waiting: "Egg Studio ist schon in einem anderen Tab offen. Schließe diesen Tab, um hier zu spielen.", taken: "Egg Studio ist jetzt in einem anderen Tab offen.", unsaved: "Das Ei im anderen Tab ist noch nicht gespeichert. Speichere es zuerst dort, oder spiele hier und verliere es.", silent: "Der andere Tab antwortet nicht. Schließe ihn, um hier zu spielen.", playHere: "Hier spielen" },
    fr: { waiting: "Egg Studio est déjà ouvert dans un autre onglet. Ferme cet onglet pour jouer ici.", taken: "Egg Studio est maintenant ouvert dans un autre onglet.", unsaved: "L'œuf de l'autre onglet n'est pas encore enregistré. Enregistre-le d'abord là-bas, ou joue ici et perds-le.", silent: "L'autre onglet ne répond pas. Ferme-le pour jouer ici.", playHere: "Jouer ici" },
    es: { waiting: "Egg Studio ya está abierto en otra pestaña. Cierra esa pestaña para jugar aquí.", taken: "Egg Studio ahora está abierto en otra pestaña.", unsaved: "El huevo de la otra pestaña aún no está guardado. Guárdalo allí primero, o juega aquí y piérdelo.", silent: "La otra pestaña no responde. Ciérrala para jugar aquí.", playHere: "Jugar aquí" },
    it: { waiting: "Egg Studio è già aperto in un'altra scheda. Chiudi quella scheda per giocare qui.", taken: "Egg Studio ora è aperto in un'altra scheda.", unsaved: "L'uovo nell'altra scheda non è ancora salvato. Salvalo prima lì, oppure gioca qui e perdilo.", silent: "L'altra scheda non risponde. Chiudila per giocare qui.", playHere: "Gioca qui" },
    pt: { waiting: "O Egg Studio já está aberto em outra aba. Feche essa aba para jogar aqui.", taken: "O Egg Studio agora está aberto em outra aba.", unsaved: "O ovo na outra aba ainda não foi salvo. Salve-o lá primeiro, ou jogue aqui e perca-o.", silent: "A outra aba não está respondendo. Feche-a para jogar aqui.", playHere: "Jogar aqui" },
    pl: { waiting: "Egg Studio jest już otwarte w innej karcie. Zamknij tamtą kartę, aby grać tutaj.", taken: "Egg Studio jest teraz otwarte w innej karcie.", unsaved: "Jajko w innej karcie nie jest jeszcze zapisane. Najpierw je tam zapisz albo graj tutaj i je strać.", silent: "Tamta karta nie odpowiada. Zamknij ją, aby grać tutaj.", playHere: "Graj tutaj" },
    ru: { waiting: "Egg Studio уже открыта в другой вкладке. Закрой ту вкладку, чтобы играть здесь.", taken: "Egg Studio теперь открыта в другой вкладке.", unsaved: "Яйцо в другой вкладке ещё не сохранено. Сначала сохрани его там или играй здесь, и оно пропадёт.", silent: "Другая вкладка не отвечает. Закрой её, чтобы играть здесь.", playHere: "Играть здесь" },
    sr: { waiting: "Egg Studio је већ отворен у другој картици. Затвори ту картицу да би се играо овде.", taken: "Egg Studio је сада отворен у другој картици.", unsaved: "Јаје у другој картици још није сачувано. Прво га сачувај тамо или играј овде и изгуби га.", silent: "Друга картица не одговара. Затвори је да би се играо овде.", playHere: "Играј овде" },
    tr: { waiting: "Egg Studio başka bir sekmede zaten açık. Burada oynamak için o sekmeyi kapat.", taken: "Egg Studio artık başka bir sekmede açık.", unsaved: "Diğer sekmedeki yumurta henüz kaydedilmedi. Önce orada kaydet ya da burada oyna ve onu kaybet.", silent: "Diğer sekme yanıt vermiyor. Burada oynamak için onu kapat.", playHere: "Burada oyna" },
    el: { waiting: "Το Egg Studio είναι ήδη ανοιχτό σε άλλη καρτέλα. Κλείσε εκείνη την καρτέλα για να παίξεις εδώ.", taken: "Το Egg Studio είναι τώρα ανοιχτό σε άλλη καρτέλα.", unsaved: "Το αυγό στην άλλη καρτέλα δεν έχει αποθηκευτεί ακόμα. Αποθήκευσέ το πρώτα εκεί ή παίξε εδώ και χάσ' το.", silent: "Η άλλη καρτέλα δεν απαντά. Κλείσε την για να παίξεις εδώ.", playHere: "Παίξε εδώ" },
    ar: { waiting: "Egg Studio مفتوح في علامة تبويب أخرى. أغلق تلك العلامة لتلعب هنا.", taken: "Egg Studio مفتوح الآن في علامة تبويب أخرى.", unsaved: "البيضة في علامة التبويب الأخرى لم تُحفظ بعد. احفظها هناك أولاً، أو العب هنا وستضيع.", silent: "علامة التبويب الأخرى لا تستجيب. أغلقها لتلعب هنا.", playHere: "العب هنا" },
    ja: { waiting: "Egg Studio はほかのタブで開いています。そのタブを閉じると、ここで遊べます。", taken: "Egg Studio はいま、ほかのタブで開いています。", unsaved: "ほかのタブのたまごは、まだ保存されていません。先にそちらで保存してください。ここで遊ぶと、そのたまごは消えます。", silent: "ほかのタブが応答しません。そのタブを閉じると、ここで遊べます。", playHere: "ここで遊ぶ" },
    ko: { waiting: "Egg Studio가 다른 탭에서 열려 있어요. 그 탭을 닫으면 여기서 놀 수 있어요.", taken: "Egg Studio가 이제 다른 탭에서 열려 있어요.", unsaved: "다른 탭의 달걀이 아직 저장되지 않았어요. 먼저 거기서 저장하세요. 여기서 놀면 그 달걀은 사라져요.", silent: "다른 탭이 응답하지 않아요. 그 탭을 닫으면 여기서 놀 수 있어요.", playHere: "여기서 놀기" },
    zh: { waiting: "Egg Studio 已在另一个标签页中打开。关闭那个标签页就可以在这里玩。", taken: "Egg Studio 现在在另一个标签页中打开。", unsaved: "另一个标签页中的彩蛋还没有保存。请先在那里保存；在这里玩的话，那个彩蛋会丢失。", silent: "另一个标签页没有响应。关闭它就可以在这里玩。", playHere: "在这里玩" },
  },
  // "waiting" (another tab owns the store), "unsaved" (it has an egg not saved and would lose
  // it), "silent" (it does not answer), "taken" (this one gave it away), or "" (playing).
  state: "",

  // The browser's first language the page has words for, else English.
  language: function () {
    var asked = (typeof navigator !== "undefined" && (navigator.languages || [navigator.language])) || [];
    for (var i = 0; i < asked.length; ++i) {
      var code = String(asked[i] || "").toLowerCase().split("-")[0];
      if (eggOneTab.words[code]) return code;
    }
    return "en";
  },

  channel: function () {
    if (eggOneTab.port === undefined)
      eggOneTab.port = typeof BroadcastChannel !== "undefined" ? new BroadcastChannel(eggOneTab.lock) : null;
    return eggOneTab.port;
  },

  // Shows the notice for a state ("waiting", "taken"), or hides it ("").
  say: function (state) {
    eggOneTab.state = state;
    var notice = typeof document !== "undefined" && document.getElementById("egg-elsewhere");
    if (!notice) return;
    if (state) {
      var code = eggOneTab.language();
      var words = eggOneTab.words[code];
      notice.lang = code;
      notice.dir = code === "ar" ? "rtl" : "ltr";
      notice.querySelector(".egg-words").textContent = words[state];
      var button = notice.querySelector("button");
      button.textContent = words.playHere;
      button.disabled = false;
      // Without a channel no tab can be asked: closing the other one is the way.
      button.hidden = !eggOneTab.channel();
      button.onclick = state === "taken" ? eggOneTab.again
        : state === "unsaved" ? function () { eggOneTab.ask(true); } : function () { eggOneTab.ask(false); };
    }
    notice.hidden = !state;
  },

  // "Play here" in a waiting tab: asks the owner to let go, again and again until it has. The
  // owner answers each ask: while its egg has changes not saved it keeps the store and says so
  // (unless told to let go all the same, the second "Play here"); an owner that answers nothing
  // is said to be not answering (asking goes on: should it wake, it lets go).
  ask: function (force) {
    var port = eggOneTab.channel();
    if (!port) return;
    eggOneTab.stopAsking();
    var button = document.querySelector("#egg-elsewhere button");
    if (button) button.disabled = true;
    console.log("eggstudio: asking the other tab to let go of the store" + (force ? ", unsaved egg or not" : ""));
    var heard = Date.now();
    port.onmessage = function (e) {
      var answer = e.data && e.data.answer;
      if (!answer) return;
      heard = Date.now();
      if (answer === "unsaved" && !force) {
        console.log("eggstudio: the other tab has an egg not saved; asking this tab's player first");
        eggOneTab.stopAsking();
        eggOneTab.say("unsaved");
      } else if (eggOneTab.state === "silent") {
        eggOneTab.say("waiting");
        if (button) button.disabled = true;
      }
    };
    var once = function () {
      port.postMessage({ ask: "let-go", force: !!force });
      if (Date.now() - heard >= eggOneTab.silentMs && eggOneTab.state === "waiting") {
        console.log("eggstudio: the other tab does not answer");
        eggOneTab.say("silent");
      }
    };
    once();
    eggOneTab.asking = setInterval(once, eggOneTab.askMs);
  },

  stopAsking: function () {
    if (eggOneTab.asking) clearInterval(eggOneTab.asking);
    eggOneTab.asking = null;
  },

  // "Play here" in a tab that was taken over: its program is stopped for good, so it starts
  // again, asking the new owner at once.
  again: function () {
    try { sessionStorage.setItem(eggOneTab.askOnLoad, "1"); } catch (e) { /* asks by hand then */ }
    location.reload();
  },

  // The owner, asked to let go: the program stops (its frames, its sound), the folder is copied
  // a last time, the lock goes; the tab then only says where the app went.
  letGo: function (release) {
    if (eggOneTab.state || typeof Module === "undefined" || !Module.calledRun) return false;
    eggOneTab.state = "taken";
    console.log("eggstudio: another tab asked for the store; stopping and handing it over");
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    // Closed, not suspended: the browser's resume on a later tap must not bring the sound back.
    if (audio && audio.close) audio.close().catch(function () {});
    var canvas = Module.canvas || document.getElementById("canvas");
    if (canvas) canvas.hidden = true;
    eggStorage.handOver(function (err) {
      if (err) console.error("eggstudio: the last copy before handing over did not complete:", err);
      else console.log("eggstudio: the store is handed over");
      release();
      eggOneTab.say("taken");
    });
    return true;
  },

  // Calls then() once this tab owns the store; the lock is kept until the page goes or another
  // tab is given it.
  own: function (then) {
    var locks = typeof navigator !== "undefined" && navigator.locks;
    if (!locks || !locks.request) return then();
    var owning = function () {
      var release;
      var held = new Promise(function (r) { release = r; });
      var port = eggOneTab.channel();
      if (port) port.onmessage = function (e) {
        if (!e.data || e.data.ask !== "let-go" || eggOneTab.state) return;
        // The egg being decorated is not lost without its player's word: the asking tab says so
        // and asks again, told to let go all the same.
        var unsaved = !e.data.force && typeof Module !== "undefined" && Module.calledRun &&
          Module._egg_has_unsaved_work && Module._egg_has_unsaved_work();
        var letting = !unsaved && eggOneTab.letGo(release);
        port.postMessage({ answer: unsaved ? "unsaved" : letting ? "letting-go" : "starting" });
      };
      then();
      return held;
    };
    var askNow = false;
    try {
      askNow = sessionStorage.getItem(eggOneTab.askOnLoad) === "1";
      sessionStorage.removeItem(eggOneTab.askOnLoad);
    } catch (e) { /* no session storage: nothing was asked */ }
    locks.request(eggOneTab.lock, { ifAvailable: true }, function (held) {
      if (held) return owning();
      console.log("eggstudio: the app is open in another tab; this one waits for it to close");
      var notice = setTimeout(function () { eggOneTab.say("waiting"); }, askNow ? 0 : eggOneTab.quietMs);
      if (askNow) setTimeout(function () { eggOneTab.ask(false); }, 0);
      locks.request(eggOneTab.lock, function () {
        clearTimeout(notice);
        eggOneTab.stopAsking();
        eggOneTab.say("");
        console.log("eggstudio: the other tab has let go; starting");
        return owning();
      });
      return undefined;
    });
  },
};
