// One tab of the page owns the store at a time (a script run before the program). Each tab keeps
// the whole data folder in memory and copies it over the store, so two at once would each take
// the other's new designs away. The owner holds a Web Lock for as long as it is open; a second
// tab waits for that lock without starting the program, says so in the browser's language, and
// starts, reading the store afresh, once the first tab has closed. A reload waits the moment the
// old page takes to let go. Browsers without Web Locks start at once, as before.
var eggOneTab = {
  lock: "eggstudio-store",
  // Waiting this long before saying so: a reload's wait is over well within it.
  quietMs: 700,
  words: {
    en: "Egg Studio is open in another tab. Close that tab to play here.",
    de: "Egg Studio ist schon in einem anderen Tab offen. Schließe diesen Tab, um hier zu spielen.",
    fr: "Egg Studio est déjà ouvert dans un autre onglet. Ferme cet onglet pour jouer ici.",
    es: "Egg Studio ya está abierto en otra pestaña. Cierra esa pestaña para jugar aquí.",
    it: "Egg Studio è già aperto in un'altra scheda. Chiudi quella scheda per giocare qui.",
    pt: "O Egg Studio já está aberto em outra aba. Feche essa aba para jogar aqui.",
    pl: "Egg Studio jest już otwarte w innej karcie. Zamknij tamtą kartę, aby grać tutaj.",
    ru: "Egg Studio уже открыта в другой вкладке. Закрой ту вкладку, чтобы играть здесь.",
    sr: "Egg Studio је већ отворен у другој картици. Затвори ту картицу да би се играо овде.",
    tr: "Egg Studio başka bir sekmede zaten açık. Burada oynamak için o sekmeyi kapat.",
    el: "Το Egg Studio είναι ήδη ανοιχτό σε άλλη καρτέλα. Κλείσε εκείνη την καρτέλα για να παίξεις εδώ.",
    ar: "Egg Studio مفتوح في علامة تبويب أخرى. أغلق تلك العلامة لتلعب هنا.",
    ja: "Egg Studio はほかのタブで開いています。そのタブを閉じると、ここで遊べます。",
    ko: "Egg Studio가 다른 탭에서 열려 있어요. 그 탭을 닫으면 여기서 놀 수 있어요.",
    zh: "Egg Studio 已在另一个标签页中打开。关闭那个标签页就可以在这里玩。",
  },

  // The browser's first language the page has words for, else English.
  language: function () {
    var asked = (typeof navigator !== "undefined" && (navigator.languages || [navigator.language])) || [];
    for (var i = 0; i < asked.length; ++i) {
      var code = String(asked[i] || "").toLowerCase().split("-")[0];
      if (eggOneTab.words[code]) return code;
    }
    return "en";
  },

  say: function (shown) {
    var notice = typeof document !== "undefined" && document.getElementById("egg-elsewhere");
    if (!notice) return;
    if (shown) {
      var code = eggOneTab.language();
      notice.textContent = eggOneTab.words[code];
      notice.lang = code;
      notice.dir = code === "ar" ? "rtl" : "ltr";
    }
    notice.hidden = !shown;
  },

  // Calls then() once this tab owns the store; the lock is kept until the page goes.
  own: function (then) {
    var locks = typeof navigator !== "undefined" && navigator.locks;
    if (!locks || !locks.request) return then();
    var forever = function () { return new Promise(function () {}); };
    locks.request(eggOneTab.lock, { ifAvailable: true }, function (held) {
      if (held) {
        then();
        return forever();
      }
      console.log("eggstudio: the app is open in another tab; this one waits for it to close");
      var notice = setTimeout(function () { eggOneTab.say(true); }, eggOneTab.quietMs);
      locks.request(eggOneTab.lock, function () {
        clearTimeout(notice);
        eggOneTab.say(false);
        console.log("eggstudio: the other tab has closed; starting");
        then();
        return forever();
      });
      return undefined;
    });
  },
};
